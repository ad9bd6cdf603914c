import QtQuick
import Orvi

// A text button of the settings pages.
OrviPillButton {
    opacity: enabled ? 1 : 0.4
    Accessible.name: text
}
