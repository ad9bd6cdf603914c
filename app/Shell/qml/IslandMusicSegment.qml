import QtQuick
import Orvi

// The island's music segment: the cover, then the equalizer bars.
Item {
    id: segment

    property MusicModel music
    property bool withTolpa: false
    property bool compactVisible: true

    implicitWidth: ShellViewMetrics.segmentWidth(ScreenContentState.Music, withTolpa)
    implicitHeight: 18

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: ShellViewMetrics.musicSpacing(segment.withTolpa)

        IslandMusicCover {
            music: segment.music
        }

        IslandMusicEqualizer {
            anchors.verticalCenter: parent.verticalCenter
            music: segment.music
            compactVisible: segment.compactVisible
        }
    }
}
