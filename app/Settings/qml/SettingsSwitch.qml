import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A labelled on/off switch, the label leading and the switch at the trailing edge.
Item {
    id: row

    property alias text: label.text
    property bool checked
    signal toggled(bool checked)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(label.implicitHeight, control.implicitHeight)
    implicitWidth: label.implicitWidth + control.implicitWidth + OrviSettingsStyle.rowSpacing

    Text {
        id: label

        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: OrviSettingsStyle.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
        elide: Text.ElideRight
    }

    SettingsToggle {
        id: control

        objectName: "switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        Accessible.name: label.text
        // A click flips the control's own value; the owner decides, so the binding comes back.
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.checked)
            row.toggled(wanted)
        }
    }
}
