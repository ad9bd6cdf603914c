import QtQuick
import Orvi

// An open panel's surface over a desktop: white, or busy with saturated and light colours. A solid
// swatch in a text colour stands for a glyph's core, so sampling needs no antialiased edge.
Item {
    id: scene

    property bool busy: false
    property bool showSwatch: false
    property color swatchColor: OrviColor.primary
    property int rendering: OrviEnvironment.Material
    property real blackOpacity: 1

    width: 480
    height: 240

    Rectangle {
        anchors.fill: parent
        color: "white"
        visible: !scene.busy
    }

    Grid {
        objectName: "busy"
        anchors.fill: parent
        columns: 24
        visible: scene.busy

        Repeater {
            model: 24 * 12

            Rectangle {
                required property int index
                readonly property var colours: ["#ffffff", "#ffeb3b", "#00e5ff", "#ff4081", "#f5f5f5", "#76ff03",
                    "#ff9100", "#000000", "#2979ff", "#e0e0e0", "#d500f9", "#ffffff"]

                width: 20
                height: 20
                color: colours[(index * 7 + Math.floor(index / 24) * 5) % colours.length]
            }
        }
    }

    OrviSurface {
        objectName: "surface"
        x: 40
        y: 20
        width: 400
        height: 200
        rendering: scene.rendering
        blackOpacity: scene.blackOpacity
        expanded: true
        shapePath: "M 20 0 H 380 Q 400 0 400 20 V 180 Q 400 200 380 200 H 20 Q 0 200 0 180 V 20 Q 0 0 20 0 Z"

        Rectangle {
            objectName: "swatch"
            x: 20
            y: 30
            width: 360
            height: 140
            color: scene.swatchColor
            visible: scene.showSwatch
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 176
            text: "Calculadora"
            color: OrviColor.primary
            font.pixelSize: 14
        }
    }
}
