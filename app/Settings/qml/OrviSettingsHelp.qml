import QtQuick
import Orvi

// A help line under the controls: caption size, secondary colour, one line, cut at the end.
Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    color: OrviColor.secondary
    font.pixelSize: OrviSettingsStyle.captionSize
    maximumLineCount: 1
    elide: Text.ElideRight
}
