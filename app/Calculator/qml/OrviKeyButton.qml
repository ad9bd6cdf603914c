import QtQuick
import Orvi
import QtQuick.Templates as T

// One keypad key: its label (or symbol) on the key surface, shrinking a little while pressed unless
// reduce motion is on. It never takes the keyboard focus, so the field keeps its caret.
T.AbstractButton {
    id: key

    property bool emphasized: false
    // A symbol shown instead of the text label.
    property string symbol
    property string accessibilityLabel

    readonly property bool reduceMotion: OrviAccessibility.reduceMotion

    focusPolicy: Qt.NoFocus
    padding: 0
    scale: pressed && !reduceMotion ? 0.96 : 1

    Accessible.name: accessibilityLabel

    contentItem: Item {
        Text {
            objectName: "label"
            anchors.centerIn: parent
            visible: key.symbol.length === 0
            text: key.text
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Medium
            color: OrviColor.primary
        }

        OrviSymbol {
            anchors.centerIn: parent
            visible: key.symbol.length > 0
            name: key.symbol
            pointSize: 13
            color: OrviColor.primary
        }
    }

    background: OrviKeySurface {
        cornerRadius: 8
        emphasized: key.emphasized
        pressed: key.pressed
    }

    Behavior on scale {
        enabled: !key.reduceMotion

        NumberAnimation {
            duration: OrviMotion.press
            easing.type: Easing.OutQuad
        }
    }
}
