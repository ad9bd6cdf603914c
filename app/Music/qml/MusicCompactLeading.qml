import QtQuick
import Orvi

// The closed notch's left side while music plays: the cover thumbnail, centred in 34 points.
Item {
    id: leading

    property QtObject viewModel
    readonly property MusicTabModel tab: viewModel as MusicTabModel

    width: 34

    IslandMusicCover {
        anchors.centerIn: parent
        music: leading.tab ? leading.tab.music : null
    }
}
