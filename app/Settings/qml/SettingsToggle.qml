import QtQuick
import QtQuick.Controls.Basic
import Orvi

// An on/off switch drawn for the dark settings surface: an accent track when on, a white knob.
Switch {
    id: control

    padding: 0
    focusPolicy: Qt.StrongFocus
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding

    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? OrviColor.accent : OrviColor.fillHover

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: OrviColor.primary

            Behavior on x {
                enabled: !OrviAccessibility.reduceMotion

                NumberAnimation {
                    duration: OrviMotion.hover
                }
            }
        }
    }
    contentItem: Item {}
}
