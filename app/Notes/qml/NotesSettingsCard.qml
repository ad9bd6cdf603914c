import QtQuick
import QtQuick.Layouts
import Orvi

// A titled group of settings on a rounded surface.
Rectangle {
    id: card

    property string title
    default property alias content: body.data

    implicitHeight: layout.implicitHeight + 24
    radius: 12
    color: OrviColor.fill

    ColumnLayout {
        id: layout

        x: 12
        y: 12
        width: card.width - 24
        spacing: 10

        Text {
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: 10
        }
    }
}
