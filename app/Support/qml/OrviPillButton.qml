import QtQuick
import Orvi
import QtQuick.Templates as T

// A text button on a capsule: `fill` at rest, `fillHover` under the pointer, shrinking slightly
// while pressed.
T.AbstractButton {
    id: control

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    font.pixelSize: 12
    font.weight: Font.Medium
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    scale: pressed ? 0.97 : 1

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: OrviColor.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: height / 2
        color: control.hovered ? OrviColor.fillHover : OrviColor.fill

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
