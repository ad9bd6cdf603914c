import QtQuick
import Orvi

// One note in the list: its title and, under it, its preview or its age; the open note is
// highlighted. The whole row takes taps.
Rectangle {
    id: row

    required property string fileName
    required property string title
    required property string secondaryText
    required property bool selected

    signal chosen

    objectName: "noteRow"
    implicitHeight: texts.implicitHeight + 12
    radius: 8
    color: selected ? OrviColor.fillHover : "transparent"

    Column {
        id: texts

        x: 8
        y: 6
        width: row.width - 16
        spacing: 2

        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 13
            color: OrviColor.primary
        }

        Text {
            width: parent.width
            text: row.secondaryText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 11
            color: OrviColor.tertiary
        }
    }

    TapHandler {
        onTapped: row.chosen()
    }
}
