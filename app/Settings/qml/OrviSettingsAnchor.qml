import QtQuick
import Orvi

// Marks the control it holds as the target of a search hit: the page scrolls to it, and while it is
// pointed at a rounded accent highlight shows behind it, fading in and out unless motion is
// reduced.
Item {
    id: anchorItem

    required property int option
    default property alias content: holder.data
    readonly property bool isSettingsAnchor: true
    readonly property OrviSettingsPage page: {
        for (let item = anchorItem.parent; item; item = item.parent) {
            const page = item as OrviSettingsPage;
            if (page)
                return page;
        }
        return null;
    }
    readonly property bool highlighted: page !== null && page.hasFocusOption && page.focusOption === option

    width: parent ? parent.width : implicitWidth
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    height: implicitHeight

    Rectangle {
        objectName: "anchorHighlight"
        anchors.fill: parent
        radius: OrviSettingsStyle.radius
        color: OrviColor.accent
        opacity: anchorItem.highlighted ? OrviSettingsStyle.highlightOpacity : 0

        Behavior on opacity {
            enabled: !OrviAccessibility.reduceMotion

            NumberAnimation {
                duration: OrviSettingsStyle.highlightFade
                easing.type: Easing.OutQuad
            }
        }
    }

    Item {
        id: holder

        width: anchorItem.width
        height: childrenRect.height
    }
}
