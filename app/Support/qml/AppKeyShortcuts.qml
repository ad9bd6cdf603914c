import QtQuick
import Orvi

// Ctrl+, and Ctrl+Q, the keys the tray menu shows, in whichever of Orvi's windows has the keyboard.
QtObject {
    id: keys

    required property AppKeyCommands commands

    property list<QtObject> shortcuts: [
        Shortcut {
            sequence: "Ctrl+,"
            context: Qt.ApplicationShortcut
            onActivated: keys.commands.openSettings()
        },
        Shortcut {
            sequence: "Ctrl+Q"
            context: Qt.ApplicationShortcut
            onActivated: keys.commands.quit()
        }
    ]
}
