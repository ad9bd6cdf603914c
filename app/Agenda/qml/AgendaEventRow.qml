import QtQuick
import Orvi

// One upcoming event: its title, its time line and, when it has a meeting link, "Entrar".
Rectangle {
    id: row

    required property string title
    required property string timeLine
    required property bool hasLink

    signal join

    objectName: "eventRow"
    implicitHeight: content.implicitHeight + 20
    radius: 12
    color: OrviColor.fill

    HoverHighlight {
        anchors.fill: parent
        cornerRadius: 12
    }

    Row {
        id: content

        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        Column {
            width: content.width - (joinButton.visible ? joinButton.width + content.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "eventTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: OrviFont.family
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: OrviColor.primary
            }

            Text {
                objectName: "eventTime"
                text: row.timeLine
                textFormat: Text.PlainText
                font.family: OrviFont.family
                font.pixelSize: 11
                font.weight: Font.Medium
                color: OrviColor.secondary
            }
        }

        OrviPillButton {
            id: joinButton

            objectName: "joinEvent"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.hasLink
            text: "Entrar"
            onClicked: row.join()
        }
    }
}
