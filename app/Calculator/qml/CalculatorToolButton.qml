import QtQuick
import Orvi

// A tool button of the calculator's input row: a symbol, brighter while its card or switch is on,
// with its help text as tooltip and accessible name.
OrviIconButton {
    id: button

    property bool active: false
    property string help

    size: 28
    pointSize: 13
    symbolColor: active ? OrviColor.primary : OrviColor.secondary

    Accessible.name: help

    OrviToolTip {
        text: button.help
        visible: button.hovered
    }
}
