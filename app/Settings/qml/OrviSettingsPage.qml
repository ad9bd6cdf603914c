import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A settings page: a vertical scroll of cards and other views, 20 apart, padded 20 on every edge.
// The window tells the page which control is pointed at (`focusOption`), and asks it to scroll a
// control to the middle (`scrollTo`).
ScrollView {
    id: page

    default property alias content: column.data
    // The option being pointed at, when `hasFocusOption`.
    property int focusOption: 0
    property bool hasFocusOption: false
    readonly property bool isSettingsPage: true

    // Centres the anchor that carries `option`; nothing when no control carries it.
    function scrollTo(option: int, animated: bool): bool {
        const anchor = findAnchor(column, option);
        if (!anchor)
            return false;
        const flick = page.contentItem as Flickable;
        const y = anchor.mapToItem(column, 0, 0).y + OrviSettingsStyle.pagePadding;
        const maxY = Math.max(0, flick.contentHeight - flick.height);
        const target = Math.max(0, Math.min(maxY, y + anchor.height / 2 - flick.height / 2));
        scrollAnimation.to = target;
        if (animated) {
            scrollAnimation.restart();
        } else {
            scrollAnimation.stop();
            flick.contentY = target;
        }
        return true;
    }

    function findAnchor(item: Item, option: int): Item {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.isSettingsAnchor === true && child.option === option && child.visible)
                return child;
            const found = findAnchor(child, option);
            if (found)
                return found;
        }
        return null;
    }

    clip: true
    contentWidth: availableWidth
    contentHeight: column.height + 2 * OrviSettingsStyle.pagePadding
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    background: null

    NumberAnimation {
        id: scrollAnimation

        target: page.contentItem
        property: "contentY"
        duration: OrviSettingsStyle.scrollDuration
        easing.type: Easing.InOutQuad
    }

    Column {
        id: column

        x: OrviSettingsStyle.pagePadding
        y: OrviSettingsStyle.pagePadding
        width: page.availableWidth - 2 * OrviSettingsStyle.pagePadding
        spacing: OrviSettingsStyle.pageSpacing
    }
}
