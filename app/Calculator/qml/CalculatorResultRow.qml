import QtQuick
import QtQuick.Templates as T
import Orvi

// The result of the current expression: a value is a button that copies it (a green check for the
// second after), a failure is its orange sentence, nothing typed is a faint "0".
Item {
    id: row

    required property CalculatorModel model

    readonly property calculatorOutcome outcome: model.outcome
    // Empty unless the outcome is a value.
    readonly property string resultText: outcome.text
    readonly property bool copied: resultText.length > 0 && row.model.flashedText === resultText
                                   && row.model.isCopied(resultText)

    implicitHeight: CalculatorLayout.resultHeight

    T.AbstractButton {
        id: copyButton

        readonly property string help: row.copied ? "Copiado" : "Clique para copiar o resultado (Ctrl+C)"

        objectName: "resultButton"
        anchors.fill: parent
        visible: row.outcome.kind === CalculatorOutcomeKind.Value
        focusPolicy: Qt.NoFocus
        padding: 0
        onClicked: row.model.copy(row.resultText)

        Accessible.name: "Resultado " + row.resultText + ". Copiar"

        OrviToolTip {
            text: copyButton.help
            visible: copyButton.hovered
        }

        contentItem: Item {
            Text {
                id: value

                objectName: "resultText"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - copySymbol.width - (detail.visible ? detail.width + 16 : 8))
                text: "= " + row.resultText
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.weight: Font.DemiBold
                color: OrviColor.primary
                maximumLineCount: 1
                // Shrinks down to half size before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                elide: Text.ElideRight
            }

            Text {
                id: detail

                objectName: "resultDetail"
                anchors.left: value.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                width: Math.min(implicitWidth, parent.width * 0.45)
                text: row.outcome.detail
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: OrviColor.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            OrviSymbol {
                id: copySymbol

                objectName: "copySymbol"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: row.copied ? "checkmark" : "doc.on.doc"
                pointSize: 12
                color: row.copied ? "#30d158" : OrviColor.tertiary
            }
        }
    }

    Row {
        objectName: "failure"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: row.outcome.kind === CalculatorOutcomeKind.Failure
        spacing: 6

        OrviSymbol {
            anchors.top: parent.top
            name: "exclamationmark.triangle.fill"
            pointSize: 11
            color: "#ff9f0a"
        }

        Text {
            objectName: "failureText"
            width: parent.width - 20
            text: row.outcome.failure
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#ff9f0a"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Text {
        objectName: "emptyResult"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: row.outcome.kind === CalculatorOutcomeKind.Empty
        text: "0"
        textFormat: Text.PlainText
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: OrviColor.tertiary
    }
}
