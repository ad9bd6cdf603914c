import QtQuick
import Orvi

// The on-screen keypad: the layout's rows on a grid of equal columns, a wide key covering exactly
// the columns and gaps above it. It knows nothing of the model: each press is the `key` signal.
Item {
    id: keypad

    property real keyHeight: 28
    readonly property var rows: CalculatorLayout.keypadRows
    readonly property real spacing: CalculatorLayout.keySpacing
    readonly property real unit: CalculatorLayout.unitWidth(width)

    signal key(int kind, int digit)

    implicitHeight: keyHeight * rows.length + spacing * (rows.length - 1)
    height: implicitHeight

    Column {
        width: keypad.width
        spacing: keypad.spacing

        Repeater {
            model: keypad.rows

            Row {
                id: keyRow

                required property var modelData

                // Centred; the cells of a row add up to the keypad's width unless it is narrower than
                // the smallest keys.
                x: (keypad.width - width) / 2
                spacing: keypad.spacing

                Repeater {
                    model: keyRow.modelData

                    OrviKeyButton {
                        required property var modelData

                        objectName: "key-" + modelData.accessibilityLabel
                        width: CalculatorLayout.cellWidth(modelData.span, keypad.unit)
                        height: keypad.keyHeight
                        text: modelData.label
                        symbol: modelData.symbol
                        accessibilityLabel: modelData.accessibilityLabel
                        emphasized: modelData.emphasized
                        onClicked: keypad.key(modelData.kind, modelData.digit)
                    }
                }
            }
        }
    }
}
