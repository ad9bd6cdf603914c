pragma Singleton
import QtQuick

// The one family pair every view draws text with (Debian's fonts-dejavu-core), so the panel looks
// the same on every machine: proportional text, and digits and expressions that line up.
QtObject {
    readonly property string family: "DejaVu Sans"
    readonly property string monoFamily: "DejaVu Sans Mono"
}
