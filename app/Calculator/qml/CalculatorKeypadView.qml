pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The on-screen keypad: the layout's keys on a grid of equal columns, a wide key covering exactly
// the columns and gaps beside it. It knows nothing of the model: each press is the `key` signal.
Item {
    id: keypad

    property real keyHeight: 28
    readonly property CalculatorKeypadModel keys: CalculatorLayout.keypad
    readonly property real spacing: CalculatorLayout.keySpacing
    readonly property real unit: CalculatorLayout.unitWidth(width)
    // Centred; the rows add up to the keypad's width unless it is narrower than the smallest keys.
    readonly property real inset: (width - CalculatorLayout.cellWidth(CalculatorLayout.columns, unit)) / 2

    signal key(int kind, int digit)

    implicitHeight: keyHeight * keys.rows + spacing * (keys.rows - 1)
    height: implicitHeight

    Repeater {
        model: keypad.keys

        OrviKeyButton {
            required property int kind
            required property int digit
            required property int row
            required property int column
            required property int span
            required property string label
            required accessibilityLabel
            required symbol
            required emphasized

            objectName: "key-" + accessibilityLabel
            x: keypad.inset + column * (keypad.unit + keypad.spacing)
            y: row * (keypad.keyHeight + keypad.spacing)
            width: CalculatorLayout.cellWidth(span, keypad.unit)
            height: keypad.keyHeight
            text: label
            onClicked: keypad.key(kind, digit)
        }
    }
}
