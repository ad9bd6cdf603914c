import QtQuick
import Orvi

// A dark surface: its background layers, and the rendering handed down to everything on it
// (`OrviEnvironment.rendering`). `rendering` and `blackOpacity` come from the surface-style
// resolver of the shell preferences; reduce transparency turns any surface into solid black.
// The shape is a rounded rectangle of `radius` (height / 2 for a capsule).
Item {
    id: surface

    property int rendering: OrviEnvironment.Solid
    property real blackOpacity: 1
    property real topBand: 0
    property bool expanded: false
    property real radius: 0
    property string shapePath: ""
    default property alias content: holder.data

    readonly property int effectiveRendering: OrviAccessibility.reduceTransparency ? OrviEnvironment.Solid
                                                                                   : rendering
    // Closed, the pill is fully black when solid.
    readonly property real effectiveBlackOpacity: !expanded || OrviAccessibility.reduceTransparency ? 1
                                                                                                     : blackOpacity

    OrviEnvironment.rendering: effectiveRendering

    // Every surface is dark, whatever the desktop's colour scheme.
    palette.window: "black"
    palette.windowText: "white"
    palette.base: "#1c1c1e"
    palette.alternateBase: "#2c2c2e"
    palette.text: "white"
    palette.button: "#2c2c2e"
    palette.buttonText: "white"
    palette.brightText: "white"
    palette.placeholderText: Qt.rgba(1, 1, 1, 0.45)
    palette.highlight: "#0a84ff"
    // A menu's current item and a pressed one: dark under the white text.
    palette.light: "#3a3a3c"
    palette.midlight: "#48484a"
    palette.highlightedText: "white"
    palette.toolTipBase: "#2c2c2e"
    palette.toolTipText: "white"

    OrviSurfaceBackground {
        objectName: "background"
        anchors.fill: parent
        rendering: surface.effectiveRendering
        blackOpacity: surface.effectiveBlackOpacity
        topBand: surface.expanded ? surface.topBand : 0
        expanded: surface.expanded
        radius: surface.radius
        shapePath: surface.shapePath
    }

    Item {
        id: holder

        anchors.fill: parent
    }
}
