pragma Singleton
import QtQuick

// The colour tokens every view draws with: white at fixed opacities, for a dark background.
QtObject {
    readonly property color primary: Qt.rgba(1, 1, 1, 1)
    readonly property color secondary: Qt.rgba(1, 1, 1, 0.65)
    readonly property color tertiary: Qt.rgba(1, 1, 1, 0.45)
    readonly property color hairline: Qt.rgba(1, 1, 1, 0.12)
    readonly property color fill: Qt.rgba(1, 1, 1, 0.10)
    readonly property color fillHover: Qt.rgba(1, 1, 1, 0.20)
    // A card that stands over the content, opaque so that what is under it does not show through.
    readonly property color card: "#1c1c1e"
    // Selections, highlights and the location line of a search hit.
    readonly property color accent: "#0a84ff"
    // Failures and warnings.
    readonly property color warning: "#ff9f0a"
    // An outcome that failed (a refused file, a write that did not happen).
    readonly property color failure: "#ff453a"
    // Done: the check over a copied clipboard row.
    readonly property color success: "#30d158"
}
