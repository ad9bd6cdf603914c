import QtQuick
import Orvi

// A row's hover background: a rounded `fill` while the pointer is over it, nothing otherwise.
// Lay it behind the row's content (anchors.fill: parent).
Rectangle {
    id: highlight

    property real cornerRadius: 0
    readonly property bool hovering: hover.hovered

    radius: cornerRadius
    color: hovering ? OrviColor.fill : "transparent"

    HoverHandler {
        id: hover
    }

    Behavior on color {
        ColorAnimation {
            duration: OrviMotion.hover
            easing.type: Easing.OutQuad
        }
    }
}
