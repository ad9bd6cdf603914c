import QtQuick
import Orvi

// Under the panel shortcut, in a Wayland session on GNOME: why the shortcut needs the desktop's own
// service, the action that writes it there, and how the last attempt went.
Column {
    id: section

    required property DesktopShortcutModel desktopShortcut

    objectName: "desktopShortcutSection"
    width: parent ? parent.width : implicitWidth
    spacing: OrviSettingsStyle.cardSpacing

    Text {
        objectName: "desktopShortcutHelp"
        width: section.width
        text: section.desktopShortcut.help
        textFormat: Text.PlainText
        color: OrviColor.secondary
        font.pixelSize: OrviSettingsStyle.captionSize
        wrapMode: Text.Wrap
    }
    SettingsButton {
        objectName: "desktopShortcutButton"
        enabled: !section.desktopShortcut.busy
        text: section.desktopShortcut.actionTitle
        onClicked: section.desktopShortcut.write()
    }
    Text {
        objectName: "desktopShortcutStatus"
        visible: text.length > 0
        width: section.width
        text: section.desktopShortcut.statusText
        textFormat: Text.PlainText
        color: section.desktopShortcut.failed ? OrviColor.warning : OrviColor.secondary
        font.pixelSize: OrviSettingsStyle.captionSize
        wrapMode: Text.Wrap
    }
}
