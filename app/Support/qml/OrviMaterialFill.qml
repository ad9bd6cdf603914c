import QtQuick
import Orvi

// The thin translucent material behind glassy controls: a dark veil that lets the desktop show
// through (there is no live blur here).
Rectangle {
    color: Qt.rgba(0.16, 0.16, 0.18, 0.55)
}
