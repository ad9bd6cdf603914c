import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A text field of the settings pages, on the design system's fill.
TextField {
    width: parent ? parent.width : implicitWidth
    color: OrviColor.primary
    placeholderTextColor: OrviColor.tertiary
    selectionColor: OrviColor.accent
    font.pixelSize: OrviSettingsStyle.bodySize
    leftPadding: 10
    rightPadding: 10

    background: Rectangle {
        radius: 8
        color: OrviColor.fill
        border.width: 1
        border.color: parent.activeFocus ? OrviColor.accent : OrviColor.hairline
    }
}
