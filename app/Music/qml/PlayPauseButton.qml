import QtQuick
import QtQuick.Templates as T
import Orvi

// The round white transport button: a pause glyph while playing, else a play glyph.
T.AbstractButton {
    id: control

    property bool isPlaying: false
    property real diameter: 34

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: diameter
    implicitHeight: diameter
    scale: hovered ? 1.06 : 1

    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = control.width / 2
            const dx = point.x - r
            const dy = point.y - control.height / 2
            return dx * dx + dy * dy <= r * r
        }
    }

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, control.hovered ? 1 : 0.92)
    }

    contentItem: Item {
        OrviSymbol {
            objectName: "playPauseGlyph"
            anchors.centerIn: parent
            name: control.isPlaying ? "pause.fill" : "play.fill"
            pointSize: control.diameter * 0.42
            color: "black"
        }
    }

    Behavior on scale {
        NumberAnimation {
            duration: 150
            easing.type: Easing.OutQuad
        }
    }
}
