import QtQuick
import Orvi

// The thin material behind glassy controls on a surface: a veil that lifts them off the surface
// beneath (there is no live blur here).
Rectangle {
    color: Qt.rgba(0.16, 0.16, 0.18, 0.55)
}
