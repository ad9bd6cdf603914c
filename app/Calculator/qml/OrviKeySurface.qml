import QtQuick
import Orvi

// A keypad key's background, a rounded rectangle: white at 0.1 on solid surfaces (and under reduce
// transparency), the thin material under white at 0.06 otherwise; 0.12 more when emphasized and
// 0.1 more while pressed.
Item {
    id: surface

    property real cornerRadius: 8
    property bool emphasized: false
    property bool pressed: false

    readonly property bool solid: OrviAccessibility.reduceTransparency || OrviEnvironment.rendering === OrviEnvironment.Solid
    readonly property real whiteOpacity: (solid ? 0.1 : 0.06) + (emphasized ? 0.12 : 0) + (pressed ? 0.1 : 0)

    OrviMaterialFill {
        anchors.fill: parent
        radius: surface.cornerRadius
        visible: !surface.solid
    }

    Rectangle {
        objectName: "tint"
        anchors.fill: parent
        radius: surface.cornerRadius
        color: Qt.rgba(1, 1, 1, surface.whiteOpacity)
    }
}
