import QtQuick
import Orvi

// A labelled stepper: the label leading, a "−" and a "+" button at the trailing edge; a step that
// would leave the range is disabled.
Item {
    id: row

    property alias text: label.text
    property bool canDecrease: true
    property bool canIncrease: true
    signal decreased
    signal increased

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(label.implicitHeight, buttons.implicitHeight)
    implicitWidth: label.implicitWidth + buttons.implicitWidth + OrviSettingsStyle.rowSpacing

    Text {
        id: label

        objectName: "stepperLabel"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: OrviSettingsStyle.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
        elide: Text.ElideRight
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: OrviSettingsStyle.searchSpacing

        SettingsButton {
            objectName: "decrease"
            text: "−"
            enabled: row.canDecrease
            Accessible.name: "Diminuir"
            onClicked: row.decreased()
        }
        SettingsButton {
            objectName: "increase"
            text: "+"
            enabled: row.canIncrease
            Accessible.name: "Aumentar"
            onClicked: row.increased()
        }
    }
}
