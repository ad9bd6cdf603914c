import QtQuick
import Orvi

// A warning line: caption size, orange, wrapping onto as many lines as it needs.
Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    color: OrviColor.warning
    font.pixelSize: OrviSettingsStyle.captionSize
    wrapMode: Text.Wrap
}
