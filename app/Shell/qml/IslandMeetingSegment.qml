import QtQuick
import Orvi

// The island's meeting segment: a calendar and the next meeting's start ("HH:mm") with its title,
// cut at the end to the segment's width.
Item {
    id: segment

    required property MeetingAlertsController meetings

    implicitWidth: ShellViewMetrics.segmentWidth(ScreenContentState.Meeting, false)
    implicitHeight: 18

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        OrviSymbol {
            id: symbol
            objectName: "meetingSymbol"
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar"
            pointSize: 10
            color: OrviColor.secondary
        }
        Text {
            objectName: "meetingLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: segment.width - symbol.width - parent.spacing
            text: segment.meetings.islandLabel
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Medium
            maximumLineCount: 1
            elide: Text.ElideRight
            color: OrviColor.primary
        }
    }
}
