import QtQuick
import Orvi

// The expression field: one line of monospaced text on a rounded fill. Typing reaches the model's
// input, a new input from the model replaces the text with the caret at its end, Return commits
// without leaving the field, and Copy with nothing selected copies the result.
Rectangle {
    id: root

    required property CalculatorModel model
    readonly property alias field: input

    implicitHeight: CalculatorLayout.fieldHeight
    radius: 10
    color: OrviColor.fill

    function focusField() {
        if (input.Window.window)
            input.forceActiveFocus()
    }

    TextInput {
        id: input

        objectName: "calculatorField"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        font.family: OrviFont.monoFamily
        font.pixelSize: 22
        color: OrviColor.primary
        selectionColor: Qt.rgba(0.04, 0.52, 1, 0.6)
        selectedTextColor: OrviColor.primary

        // The panel's edit performer asks the focused item first when Copy finds nothing selected.
        function handleEmptySelectionCopy(selectionLength) {
            return root.model.copyResultWhenNoSelection(selectionLength)
        }

        function rememberSelection() {
            if (activeFocus)
                root.model.fieldBridge.rememberSelection(selectionStart, selectionEnd - selectionStart)
        }

        Component.onCompleted: {
            text = root.model.input
            // Qt 6.4 declares callLater as a JS value the linter cannot type as a call.
            Qt.callLater(root.focusField) // qmllint disable type
        }
        onTextChanged: root.model.fieldTextChanged(text)
        onActiveFocusChanged: rememberSelection()
        onCursorPositionChanged: rememberSelection()
        onSelectionStartChanged: rememberSelection()
        onSelectionEndChanged: rememberSelection()

        Keys.onReturnPressed: event => {
            root.model.commit()
            event.accepted = true
        }
        Keys.onEnterPressed: event => {
            root.model.commit()
            event.accepted = true
        }
        Keys.onPressed: event => {
            if (event.matches(StandardKey.Copy) && handleEmptySelectionCopy(selectionEnd - selectionStart))
                event.accepted = true
        }

        Connections {
            target: root.model.fieldBridge

            // A keypad edit: removing and inserting, rather than setting the text, keeps it in the
            // field's undo history like a typed one.
            function onEditRequested(text, selectionStart, selectionEnd) {
                if (input.Window.active && !input.activeFocus)
                    input.forceActiveFocus()
                if (!input.activeFocus) {
                    input.text = text
                } else if (input.text !== text) {
                    input.remove(0, input.text.length)
                    input.insert(0, text)
                }
                input.select(selectionStart, selectionEnd)
                root.model.fieldBridge.rememberSelection(selectionStart, selectionEnd - selectionStart)
            }
        }

        Connections {
            target: root.model

            // An expression chosen elsewhere, or the one emptied when the module is switched off.
            function onInputChanged() {
                if (input.text === root.model.input)
                    return
                input.text = root.model.input
                input.cursorPosition = input.text.length
                root.model.fieldBridge.forgetSelection()
            }
        }

        Text {
            objectName: "prompt"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length === 0 && input.preeditText.length === 0
            text: "Digite uma conta"
            textFormat: Text.PlainText
            font: input.font
            color: Qt.rgba(1, 1, 1, 0.35)
        }
    }
}
