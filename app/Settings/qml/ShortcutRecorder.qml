import QtQuick
import Orvi

// Records a key combination: click, then press the keys. Esc alone cancels, Backspace or Delete
// alone clears the shortcut; the combination shows as Ctrl, Alt, Shift and Super with the key.
// The owner records each press and ends the recording when its model says the press settled it.
Item {
    id: recorder

    required property string shortcutText
    property alias text: label.text
    property bool recording: false

    signal keyRecorded(int key, int modifiers)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(label.implicitHeight, field.height)

    Text {
        id: label

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
    }

    Rectangle {
        id: field

        objectName: "recorderField"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(180, shown.implicitWidth + 24)
        height: 28
        radius: height / 2
        color: recorder.recording ? Qt.rgba(OrviColor.accent.r, OrviColor.accent.g, OrviColor.accent.b, 0.35)
                                  : (area.containsMouse ? OrviColor.fillHover : OrviColor.fill)
        border.width: recorder.recording ? 1 : 0
        border.color: OrviColor.accent
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label.text + " " + shown.text

        Text {
            id: shown

            objectName: "recorderText"
            anchors.centerIn: parent
            text: recorder.recording ? "Digite o atalho…" : recorder.shortcutText
            textFormat: Text.PlainText
            color: OrviColor.primary
            font.pixelSize: OrviSettingsStyle.bodySize
        }

        MouseArea {
            id: area

            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                recorder.recording = !recorder.recording;
                field.forceActiveFocus();
            }
        }

        // While recording, every combination is the shortcut being recorded, Ctrl+Q included.
        Keys.onShortcutOverride: event => event.accepted = recorder.recording
        Keys.onPressed: event => {
            if (!recorder.recording) {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return) {
                    recorder.recording = true;
                    event.accepted = true;
                }
                return;
            }
            event.accepted = true;
            recorder.keyRecorded(event.key, event.modifiers);
        }
        onActiveFocusChanged: {
            if (!activeFocus)
                recorder.recording = false;
        }
    }
}
