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

        contentItem: CalculatorResultValue {
            text: row.resultText
            detail: row.outcome.detail
            copied: row.copied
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
