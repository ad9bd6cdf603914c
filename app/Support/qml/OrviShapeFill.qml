import QtQuick
import QtQuick.Shapes

// An outline given as SVG path data (y downward, from the item's top-left), filled with a colour or
// a gradient.
Shape {
    id: fill

    property string path
    property color fillColor: "black"
    property var fillGradient: null

    antialiasing: true

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillColor: fill.fillColor
        fillGradient: fill.fillGradient

        PathSvg {
            path: fill.path
        }
    }
}
