import QtQuick
import Orvi

// The header's transport: previous, play/pause and next for Spotify and Música; the system feed's
// play button alone (dimmed when the feed cannot toggle); nothing otherwise.
Row {
    id: controls

    required property MusicTabModel tab

    spacing: 10

    OrviIconButton {
        objectName: "previousButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: controls.tab.controls === MusicTabModel.PlayerControls
        size: 28
        pointSize: 12
        symbol: "backward.fill"
        Accessible.name: "Anterior"
        onClicked: controls.tab.previous()
    }

    PlayPauseButton {
        id: playPause

        objectName: "playPauseButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: controls.tab.controls !== MusicTabModel.NoControls
        diameter: 34
        readonly property bool system: controls.tab.controls === MusicTabModel.SystemControls
        isPlaying: system ? controls.tab.systemPlaying : controls.tab.isPlaying
        enabled: !system || controls.tab.systemPlayEnabled
        opacity: enabled ? 1 : 0.35
        Accessible.name: system ? (controls.tab.systemPlaying ? "Pausar" : "Tocar") : ""
        onClicked: controls.tab.playPause()

        OrviToolTip {
            visible: playPause.system && controlsHover.hovered
            text: controls.tab.systemPlayHelp
        }
    }

    // The system feed's button alone is the row; dimmed, it takes no hover itself and still says why.
    HoverHandler {
        id: controlsHover
    }

    OrviIconButton {
        objectName: "nextButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: controls.tab.controls === MusicTabModel.PlayerControls
        size: 28
        pointSize: 12
        symbol: "forward.fill"
        Accessible.name: "Próxima"
        onClicked: controls.tab.next()
    }
}
