import QtQuick
import Orvi

// The closed notch's right side while music plays: the waves in the cover's colour, centred in 34
// points.
Item {
    id: trailing

    property QtObject viewModel
    readonly property MusicTabModel tab: viewModel as MusicTabModel

    width: 34

    IslandMusicEqualizer {
        anchors.centerIn: parent
        music: trailing.tab ? trailing.tab.music : null
    }
}
