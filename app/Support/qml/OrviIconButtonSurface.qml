import QtQuick
import Orvi

// The hover background of a round icon button, matching the surface it sits on: a `fill` circle on
// solid surfaces and under reduce transparency, the thin material otherwise; nothing at rest.
// Lay it behind the button's content (anchors.fill: parent).
Item {
    id: surface

    readonly property bool hovering: hover.hovered
    readonly property bool solid: OrviAccessibility.reduceTransparency || OrviEnvironment.rendering === OrviEnvironment.Solid

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: OrviColor.fill
        opacity: surface.hovering && surface.solid ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: OrviMotion.hover
                easing.type: Easing.OutQuad
            }
        }
    }

    OrviMaterialFill {
        anchors.fill: parent
        radius: width / 2
        opacity: surface.hovering && !surface.solid ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: OrviMotion.hover
                easing.type: Easing.OutQuad
            }
        }
    }
}
