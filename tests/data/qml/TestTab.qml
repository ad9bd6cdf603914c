import QtQuick
import Orvi

// A module's tab for the view tests: a title and a line from the object it was given.
Item {
    id: tab

    property QtObject viewModel

    Column {
        anchors.centerIn: parent
        spacing: 6

        OrviSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "note.text"
            pointSize: 20
            color: OrviColor.secondary
        }

        Text {
            objectName: "tabText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.viewModel ? tab.viewModel.objectName : ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: OrviColor.primary
        }
    }
}
