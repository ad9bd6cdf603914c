pragma Singleton
import QtQuick

// The material that glass and material surfaces are drawn with. Orvi asks no compositor for blur
// behind it, and what an unblurred veil lets through is read as it is (a window's text behind the
// panel), so the veil is opaque: under the legibility scrim, primary and secondary text keep at
// least 7:1 whatever the desktop.
QtObject {
    readonly property color veil: Qt.rgba(0.10, 0.10, 0.11, 1)
    // Tooltips: the panel's dark, nearly opaque fill.
    readonly property color toolTip: Qt.rgba(0.11, 0.11, 0.12, 0.96)

    // The veil with black at `scrim` laid over it, as one colour (source-over compositing).
    function veilUnderScrim(scrim: real): color {
        const alpha = 1 - (1 - veil.a) * (1 - scrim);
        const k = alpha > 0 ? (1 - scrim) * veil.a / alpha : 0;
        return Qt.rgba(veil.r * k, veil.g * k, veil.b * k, alpha);
    }
}
