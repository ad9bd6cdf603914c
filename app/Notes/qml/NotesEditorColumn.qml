import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvi

// The open note: the banner and the conflict notice (shown whether or not a note is open), the
// delete confirmation, the text editor and the save status with the delete button; or why there is
// nothing to edit.
ColumnLayout {
    id: column

    required property NotesModel model
    required property bool confirmingDelete

    signal confirmingDeleteRequested(bool on)

    readonly property bool editing: model.hasSelection && !model.isReadOnly

    // The model's text in the editor. A long one goes in a slice at a time, once the editor has its
    // own width (the editor comes on screen, or the panel makes the tab's view anew each time the
    // tab shows); until it is all in, the editor takes no typing.
    function showModelText() {
        holdNote(feed.show(model.editorText));
    }

    // The editor moves its cursor to the end when it takes typing again: it stays where it was.
    function holdNote(holds: bool) {
        if (holds === editor.holdsNote)
            return;
        const position = editor.cursorPosition;
        editor.holdsNote = holds;
        editor.cursorPosition = position;
    }

    // Gives the open note's editor the keyboard; false when no note is open for editing.
    function focusEditor(): bool {
        if (!editing || !editor.Window.window)
            return false;
        editor.forceActiveFocus();
        return true;
    }

    spacing: 6

    Rectangle {
        objectName: "banner"
        Layout.fillWidth: true
        visible: column.model.hasBanner
        implicitHeight: bannerText.implicitHeight + 16
        radius: 8
        color: OrviColor.fillHover

        Text {
            id: bannerText

            x: 12
            y: 8
            width: parent.width - 24
            text: column.model.banner
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.primary
        }
    }

    // Another program changed the note under the user: where the text went, until the user says OK.
    Rectangle {
        objectName: "conflictNotice"
        Layout.fillWidth: true
        Layout.preferredHeight: conflictRow.implicitHeight + 16
        visible: column.model.conflictNotice.length > 0
        radius: 8
        color: OrviColor.fillHover

        RowLayout {
            id: conflictRow

            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 8

            Text {
                objectName: "conflictText"
                Layout.fillWidth: true
                text: column.model.conflictNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: OrviColor.primary
            }

            OrviPillButton {
                objectName: "dismissConflict"
                text: "OK"
                onClicked: column.model.dismissConflictNotice()
            }
        }
    }

    EmptyStateView {
        objectName: "noNoteOpen"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !column.model.hasSelection
        symbol: "text.cursor"
        title: "Escolha ou crie uma nota"
        detail: "O texto é salvo sozinho, em Markdown, na pasta das notas."
    }

    EmptyStateView {
        objectName: "readOnlyNote"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: column.model.hasSelection && column.model.isReadOnly
        symbol: "exclamationmark.triangle"
        title: "Não dá para editar aqui"
        detail: column.model.readOnlyDetail
        actionTitle: "Mostrar na pasta"
        action: function () {
            column.model.revealSelectedInFinder();
        }
    }

    NotesDeleteConfirm {
        Layout.fillWidth: true
        visible: column.editing && column.confirmingDelete
        onCancelled: column.confirmingDeleteRequested(false)
        onConfirmed: {
            column.model.deleteSelected();
            column.confirmingDeleteRequested(false);
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: column.editing
        radius: 8
        color: OrviColor.fill

        ScrollView {
            anchors.fill: parent
            anchors.margins: 8

            TextArea {
                id: editor

                objectName: "noteEditor"
                padding: 0
                background: null
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                color: OrviColor.primary
                selectionColor: OrviColor.fillHover
                font.family: column.model.monospaced ? "monospace" : defaultFont.font.family
                font.pixelSize: column.model.monospaced ? 12 : 13
                // It shows the model's text: until then it takes no typing.
                property bool holdsNote: false

                readOnly: !holdsNote
                // Only the user's edits go to the model; the model's text is applied below.
                onTextChanged: {
                    if (holdsNote && !feed.filling && text !== column.model.editorText)
                        column.model.editorTextChanged(text);
                }
                // Once the layouts have settled: the first widths a new view goes through are not its own.
                onWidthChanged: {
                    if (!holdsNote)
                        Qt.callLater(column.showModelText); // qmllint disable type
                }
                Component.onCompleted: Qt.callLater(column.showModelText) // qmllint disable type
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: column.editing
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        Text {
            objectName: "saveStatus"
            text: column.model.saveStatusText
            textFormat: Text.PlainText
            // A failure's reason, in words, takes a second line rather than being cut.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            Layout.maximumWidth: column.width - 40
            font.pixelSize: 11
            color: column.model.saveStatus === NotesModel.Failed ? OrviColor.warning : OrviColor.tertiary
        }

        OrviIconButton {
            objectName: "deleteNote"
            symbol: "trash"
            ToolTip.visible: hovered
            ToolTip.text: "Apagar a nota"
            onClicked: column.confirmingDeleteRequested(true)
        }
    }

    NoteEditorFeed {
        id: feed

        editor: editor
        model: column.model
        onFilled: column.holdNote(true)
    }

    // The application's own font, for the proportional editor.
    TextMetrics {
        id: defaultFont
    }

    Connections {
        target: column.model

        function onEditorChanged() {
            column.showModelText();
        }
        // On the next turn, so that a note just opened has its editor on screen.
        function onFocusRequestChanged() {
            Qt.callLater(editor.forceActiveFocus);
        }
    }
}
