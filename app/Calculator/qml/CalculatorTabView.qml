pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Orvi

// The calculator tab: the input row with its tool buttons, the result of the expression as typed,
// the keypad when the height allows it, and the examples and history cards.
Item {
    id: root

    // Set by the panel when it loads the tab: the module's CalculatorModel.
    required property CalculatorModel viewModel
    readonly property CalculatorModel model: viewModel
    readonly property CalculatorKeypadSetting keypadSetting: model.keypadSetting

    // The card that is open, if any.
    enum Card { NoCard, Examples, History }
    property int card: CalculatorTabView.NoCard

    readonly property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property calculatorKeypadPlan plan: CalculatorLayout.plan(height, keypadSetting.showKeypad)
    readonly property CalculatorHistoryModel history: model.historyEntries
    readonly property int cardAnimation: reduceMotion ? 0 : OrviMotion.hover

    function toggle(c: int) {
        card = card === c ? CalculatorTabView.NoCard : c
    }

    function dismissCard() {
        card = CalculatorTabView.NoCard
    }

    // Esc in the panel closes the open card first.
    DismissibleLayer {
        open: root.card !== CalculatorTabView.NoCard
        onDismissRequested: root.dismissCard()
    }

    // The field takes the keyboard whenever the tab is shown.
    onVisibleChanged: if (visible)
        // Qt 6.4 declares callLater as a JS value the linter cannot type as a call.
        Qt.callLater(inputField.focusField) // qmllint disable type

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.topMargin: CalculatorLayout.verticalPadding
        anchors.bottomMargin: CalculatorLayout.verticalPadding
        spacing: CalculatorLayout.sectionSpacing

        RowLayout {
            objectName: "inputRow"
            Layout.fillWidth: true
            spacing: 4

            CalculatorInputField {
                id: inputField

                Layout.fillWidth: true
                Layout.preferredHeight: CalculatorLayout.fieldHeight
                model: root.model
            }

            CalculatorToolButton {
                objectName: "historyButton"
                visible: root.history.count > 0
                symbol: "clock.arrow.circlepath"
                help: "Histórico da sessão"
                active: root.card === CalculatorTabView.History
                onClicked: root.toggle(CalculatorTabView.History)
            }

            CalculatorToolButton {
                objectName: "examplesButton"
                symbol: "questionmark.circle"
                help: "Exemplos"
                active: root.card === CalculatorTabView.Examples
                onClicked: root.toggle(CalculatorTabView.Examples)
            }

            CalculatorToolButton {
                objectName: "keypadButton"
                symbol: "square.grid.3x3"
                help: root.keypadSetting.showKeypad ? "Esconder o teclado" : "Mostrar o teclado"
                active: root.keypadSetting.showKeypad
                onClicked: root.keypadSetting.showKeypad = !root.keypadSetting.showKeypad
            }
        }

        CalculatorResultRow {
            objectName: "resultRow"
            Layout.fillWidth: true
            Layout.preferredHeight: CalculatorLayout.resultHeight
            model: root.model
        }

        CalculatorKeypadView {
            objectName: "keypad"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: root.plan.showsKeypad
            keyHeight: root.plan.showsKeypad ? root.plan.keyHeight : 0
            onKey: (kind, digit) => root.model.pressKey(kind, digit)
        }

        Item {
            Layout.fillHeight: true
        }
    }

    // The open card, under the input row at the trailing edge.
    Item {
        id: popover

        objectName: "card"
        anchors.right: parent.right
        y: 48
        width: 260
        height: cardColumn.implicitHeight + 16
        opacity: root.card !== CalculatorTabView.NoCard ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: root.cardAnimation
                easing.type: Easing.OutQuad
            }
        }

        // Nothing here blurs what lies beneath, so an opaque base keeps the card readable over the
        // keys; the material and the black veil give it its tone.
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "#1c1c1e"
        }

        OrviMaterialFill {
            anchors.fill: parent
            radius: 10
        }

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.55)
            border.width: 1
            border.color: OrviColor.hairline
        }

        // Clicks inside the card stay in it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: cardColumn

            x: 8
            y: 8
            width: parent.width - 16
            spacing: 2

            Column {
                objectName: "examplesCard"
                width: parent.width
                visible: root.card === CalculatorTabView.Examples
                spacing: 2

                Text {
                    text: "Exemplos"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: OrviColor.tertiary
                }

                Repeater {
                    model: CalculatorLayout.examples

                    T.AbstractButton {
                        id: example

                        required property string modelData

                        width: cardColumn.width
                        implicitHeight: implicitContentHeight + 4
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.name: example.modelData
                        onClicked: {
                            root.model.input = example.modelData
                            root.dismissCard()
                        }

                        background: HoverHighlight {
                            cornerRadius: 6
                        }

                        contentItem: Text {
                            leftPadding: 4
                            rightPadding: 4
                            verticalAlignment: Text.AlignVCenter
                            text: example.modelData
                            textFormat: Text.PlainText
                            font.family: OrviFont.monoFamily
                            font.pixelSize: 12
                            color: OrviColor.secondary
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            Column {
                objectName: "historyCard"
                width: parent.width
                visible: root.card === CalculatorTabView.History
                spacing: 2

                RowLayout {
                    width: parent.width

                    Text {
                        text: "Histórico da sessão"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: OrviColor.tertiary
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    T.AbstractButton {
                        id: clearButton

                        objectName: "clearHistoryButton"
                        focusPolicy: Qt.NoFocus
                        implicitWidth: implicitContentWidth
                        implicitHeight: implicitContentHeight
                        onClicked: {
                            root.model.clearHistory()
                            root.dismissCard()
                        }

                        contentItem: Text {
                            text: "Limpar"
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: OrviColor.tertiary
                        }
                    }
                }

                Repeater {
                    objectName: "historyRows"
                    model: root.history

                    Item {
                        id: entry

                        required property string expression
                        required property string result

                        width: cardColumn.width
                        implicitHeight: entryRow.implicitHeight + 4

                        HoverHighlight {
                            anchors.fill: parent
                            cornerRadius: 6
                        }

                        RowLayout {
                            id: entryRow

                            anchors.fill: parent
                            anchors.topMargin: 2
                            anchors.bottomMargin: 2
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            spacing: 8

                            T.AbstractButton {
                                objectName: "historyEntry"
                                Layout.fillWidth: true
                                implicitHeight: implicitContentHeight
                                focusPolicy: Qt.NoFocus
                                onClicked: {
                                    root.model.input = entry.expression
                                    root.dismissCard()
                                }

                                contentItem: RowLayout {
                                    spacing: 8

                                    Text {
                                        Layout.fillWidth: true
                                        text: entry.expression
                                        textFormat: Text.PlainText
                                        font.family: OrviFont.monoFamily
                                        font.pixelSize: 12
                                        color: OrviColor.secondary
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                    }

                                    Text {
                                        Layout.maximumWidth: 120
                                        text: "= " + entry.result
                                        textFormat: Text.PlainText
                                        font.pixelSize: 11
                                        font.weight: Font.Medium
                                        color: OrviColor.primary
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                    }
                                }
                            }

                            OrviIconButton {
                                id: copyEntry

                                readonly property bool copied: root.model.flashedText === entry.result
                                                               && root.model.isCopied(entry.result)

                                objectName: "copyHistoryEntry"
                                size: 18
                                pointSize: 11
                                symbol: copied ? "checkmark" : "doc.on.doc"
                                symbolColor: copied ? "#30d158" : OrviColor.tertiary
                                onClicked: root.model.copy(entry.result)

                                Accessible.name: "Copiar resultado"

                                OrviToolTip {
                                    text: "Copiar resultado"
                                    visible: copyEntry.hovered
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
