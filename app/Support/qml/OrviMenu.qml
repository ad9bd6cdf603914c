import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// A menu as wide as its widest item, so that every item shows its whole text, and kept inside the
// window it opens in (a popup never leaves it), moved left of where it was asked for when needed.
Menu {
    id: menu

    readonly property real widestItem: {
        let widest = 0;
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i);
            if (entry)
                widest = Math.max(widest, entry.implicitWidth);
        }
        return widest;
    }
    readonly property real room: T.Overlay.overlay ? T.Overlay.overlay.width - 2 * margins : Infinity

    margins: 4
    width: Math.min(widestItem + leftPadding + rightPadding, room)
}
