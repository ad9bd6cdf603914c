pragma Singleton
import QtQuick

// The layout tray's colours: the orange accent of the thumbnail under the pointer, and the
// miniatures' fills and borders on translucent and solid surfaces.
QtObject {
    readonly property color accent: Qt.rgba(1.0, 0.584, 0.0, 1)
    readonly property color miniatureTranslucent: Qt.rgba(1, 1, 1, 0.16)
    readonly property color miniatureSolid: Qt.rgba(0.22, 0.22, 0.24, 1)
    readonly property color layoutTranslucent: Qt.rgba(0, 0, 0, 0.62)
    readonly property color layoutSolid: Qt.rgba(0.06, 0.06, 0.07, 1)
    readonly property color borderHighlighted: Qt.rgba(1, 1, 1, 0.9)
    readonly property color borderTranslucent: Qt.rgba(1, 1, 1, 0.18)
    readonly property color labelShadow: Qt.rgba(0, 0, 0, 0.45)
}
