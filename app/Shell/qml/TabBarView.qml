pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The row of module chips at the top of the open panel: scrolls sideways when the chips are wider
// than the bar, keeps the selected chip in view, and reports clicks through `select`. The
// selection itself lives in the shell's UI state and comes back through `selectedID`.
Item {
    id: bar

    // The tabs in display order and the selection, which lives in the shell's UI state.
    required property ShellTabs tabs
    property real available: 200
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property alias contentX: flick.contentX

    signal select(string id)

    function chipAt(i) {
        return chips.itemAt(i);
    }

    // The selected tab, without animation, once the strip has its size.
    function revealSelected() {
        reveal(false);
    }

    // The least scrolling that shows the selected chip; none for the first chip when it is not
    // animated (the row already starts there).
    function reveal(animated) {
        const i = bar.tabs.selectedIndex;
        if (i < 0 || (i === 0 && !animated))
            return;
        const chip = chips.itemAt(i);
        if (!chip)
            return;
        // The row's padding stays visible around the chip.
        const left = chip.x;
        const right = row.x + chip.x + chip.width + row.x;
        let target = flick.contentX;
        if (left < flick.contentX)
            target = left;
        else if (right > flick.contentX + flick.width)
            target = right - flick.width;
        target = Math.max(0, Math.min(target, flick.contentWidth - flick.width));
        scroll.stop();
        if (animated && !bar.reduceMotion && target !== flick.contentX) {
            scroll.to = target;
            scroll.start();
        } else {
            flick.contentX = target;
        }
    }

    width: available
    height: 30
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Abas"

    // The linter cannot type a call of a function declared here through callLater.
    Component.onCompleted: Qt.callLater(bar.revealSelected) // qmllint disable type

    Connections {
        target: bar.tabs
        function onSelectedIDChanged() {
            bar.reveal(true);
        }
        function onModelReset() {
            Qt.callLater(bar.revealSelected); // qmllint disable type
        }
    }

    Flickable {
        id: flick

        objectName: "tabScroll"
        anchors.fill: parent
        contentWidth: Math.max(row.implicitWidth + 4, width)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        NumberAnimation {
            id: scroll

            target: flick
            property: "contentX"
            duration: 200
            easing.type: Easing.OutQuad
        }

        // One capsule for the whole bar, sliding from chip to chip.
        OrviSelectorCapsule {
            id: selector

            readonly property Item chip: chips.count > 0 && bar.tabs.selectedIndex >= 0
                                         ? chips.itemAt(bar.tabs.selectedIndex) : null

            objectName: "sharedSelector"
            visible: chip !== null && !bar.reduceMotion
            x: chip ? row.x + chip.x : 0
            y: row.y
            width: chip ? chip.width : 0
            height: 26

            Behavior on x {
                enabled: !bar.reduceMotion
                SpringAnimation {
                    spring: 5
                    damping: 0.5
                }
            }
            Behavior on width {
                enabled: !bar.reduceMotion
                SpringAnimation {
                    spring: 5
                    damping: 0.5
                }
            }
        }

        Row {
            id: row

            x: 2
            y: 2
            spacing: 4

            Repeater {
                id: chips

                model: bar.tabs

                TabChip {
                    id: tabChip

                    required property string tabId
                    required property string shortcutHint
                    required title
                    required symbol

                    objectName: "chip_" + tabId
                    height: 26
                    isSelected: tabId === bar.tabs.selectedID
                    sharedSelector: !bar.reduceMotion
                    reduceMotion: bar.reduceMotion
                    Accessible.name: title
                    Accessible.description: shortcutHint
                    Accessible.selected: isSelected
                    onClicked: bar.select(tabChip.tabId)
                }
            }
        }
    }
}
