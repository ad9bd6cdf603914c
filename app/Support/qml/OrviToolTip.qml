import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A tooltip in the panel's look, whatever the window's palette: dark, nearly opaque, with the
// panel's type in the primary colour.
ToolTip {
    id: tip

    delay: 600
    padding: 6
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        objectName: "toolTipText"
        text: tip.text
        textFormat: Text.PlainText
        font.family: OrviFont.family
        font.pixelSize: 11
        color: OrviColor.primary
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        objectName: "toolTipBackground"
        color: OrviMaterial.toolTip
        radius: 6
        border.width: 1
        border.color: OrviColor.hairline
    }
}
