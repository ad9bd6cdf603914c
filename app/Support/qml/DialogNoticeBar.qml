import QtQuick
import Orvi

// What an alert that could not open had to say: a dark card with its title, its text and a button
// that dismisses it. It sizes its height to the text.
Rectangle {
    id: bar

    required property DialogNotice notice

    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: OrviColor.card
    border.width: 1
    border.color: OrviColor.hairline

    // Clicks stay on the card, not on what lies under it.
    MouseArea {
        anchors.fill: parent
    }

    OrviSymbol {
        id: symbol

        x: 12
        y: 12
        name: "exclamationmark.triangle.fill"
        pointSize: 13
        color: OrviColor.warning
    }

    Column {
        id: column

        x: 40
        y: 10
        width: bar.width - x - 40
        spacing: 4

        Text {
            objectName: "noticeTitle"
            width: parent.width
            text: bar.notice.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }
        Text {
            objectName: "noticeText"
            width: parent.width
            text: bar.notice.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.secondary
        }
    }

    OrviIconButton {
        objectName: "noticeDismiss"
        x: bar.width - width - 8
        y: 8
        size: 24
        symbol: "xmark"
        pointSize: 10
        symbolColor: OrviColor.secondary
        Accessible.name: "Dispensar aviso"
        onClicked: bar.notice.dismiss()
    }
}
