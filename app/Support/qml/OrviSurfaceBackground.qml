import QtQuick
import Orvi

// The layers behind a surface: the base of its rendering (solid black at `blackOpacity`, or the
// thin material under a legibility scrim), cross-fading when the rendering changes, and a black
// band fading out from the top edge. Glass is never drawn on this platform: it falls back to
// material, which is opaque since Orvi asks no compositor for blur behind its windows.
Item {
    id: background

    property int rendering: OrviEnvironment.Solid
    property real blackOpacity: 1
    property real topBand: 0
    property bool expanded: false
    property real radius: 0
    // An outline other than the rounded rectangle, as SVG path data; empty: the rectangle.
    property string shapePath: ""

    readonly property bool translucent: rendering !== OrviEnvironment.Solid
    // Black laid over glass or material so that text stays legible.
    readonly property real scrim: !translucent ? 0
                                  : rendering === OrviEnvironment.LiquidGlass ? (expanded ? 0.30 : 0.45)
                                                                              : (expanded ? 0.35 : 0.50)

    Rectangle {
        objectName: "solidBase"
        anchors.fill: parent
        radius: background.radius
        color: background.shapePath.length === 0 ? Qt.rgba(0, 0, 0, background.blackOpacity) : "transparent"
        opacity: background.translucent ? 0 : 1

        OrviShapeFill {
            anchors.fill: parent
            visible: background.shapePath !== ""
            path: background.shapePath
            fillColor: Qt.rgba(0, 0, 0, background.blackOpacity)
        }

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }

    Item {
        objectName: "materialBase"
        anchors.fill: parent
        opacity: background.translucent ? 1 : 0

        // The material under its scrim, as one fill: nothing is blurred behind it, so the veil is
        // opaque (OrviMaterial).
        Rectangle {
            anchors.fill: parent
            radius: background.radius
            color: OrviMaterial.veilUnderScrim(background.scrim)
            visible: background.shapePath.length === 0
        }

        OrviShapeFill {
            anchors.fill: parent
            visible: background.shapePath !== ""
            path: background.shapePath
            fillColor: OrviMaterial.veilUnderScrim(background.scrim)
        }

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }

    Rectangle {
        objectName: "topBand"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: background.topBand
        visible: background.topBand > 0 && !(background.rendering === OrviEnvironment.Solid && background.blackOpacity >= 1)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, 1)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0)
            }
        }
    }
}
