import QtQuick
import Orvi

// The next meeting: a camera, the sentence ("Daily · em 5 min") and "Entrar" when it has a link.
Rectangle {
    id: banner

    required property MeetingAlertsController meetings

    objectName: "nextMeetingBanner"
    visible: meetings.hasNextMeeting
    height: visible ? content.implicitHeight + 20 : 0
    radius: 12
    color: OrviColor.fill

    Row {
        id: content

        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        OrviSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "video.fill"
            pointSize: 12
            color: OrviColor.secondary
        }

        Text {
            objectName: "nextSentence"
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - x - (joinButton.visible ? joinButton.width + content.spacing : 0)
            text: banner.meetings.nextSentence
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: OrviFont.family
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        OrviPillButton {
            id: joinButton

            objectName: "joinNextMeeting"
            anchors.verticalCenter: parent.verticalCenter
            visible: banner.meetings.nextMeetingHasLink
            text: "Entrar"
            onClicked: banner.meetings.joinNextMeeting()
        }
    }
}
