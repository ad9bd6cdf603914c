import QtQuick
import Orvi
import QtQuick.Templates as T

// A round symbol button `size` points across: only the symbol at rest, a `fill` circle under the
// pointer; clicks count inside the circle only.
T.AbstractButton {
    id: control

    property real size: 24
    property string symbol
    property real pointSize: 12
    property color symbolColor: OrviColor.primary

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: size
    implicitHeight: size
    scale: pressed ? 0.92 : 1

    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = control.width / 2
            const dx = point.x - r
            const dy = point.y - control.height / 2
            return dx * dx + dy * dy <= r * r
        }
    }

    contentItem: Item {
        OrviSymbol {
            anchors.centerIn: parent
            name: control.symbol
            pointSize: control.pointSize
            color: control.symbolColor
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.hovered ? OrviColor.fill : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: OrviMotion.hover
                easing.type: Easing.OutQuad
            }
        }
    }

    Behavior on scale {
        NumberAnimation {
            duration: OrviMotion.press
            easing.type: Easing.OutQuad
        }
    }
}
