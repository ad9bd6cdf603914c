import QtQuick
import Orvi

// The tile drawn where a cover is missing: a rounded square in two shades of the seed's hue, light
// above and dark below, with a music note. `hue` comes from the seed (CoverTileHue), so a track
// always gets the same colours.
Item {
    id: tile

    property real hue: 0
    property real size: 52

    width: size
    height: size

    Rectangle {
        id: face

        anchors.fill: parent
        radius: 14
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop {
                position: 0
                color: Qt.hsva(tile.hue, 0.55, 0.78, 1)
            }
            GradientStop {
                position: 1
                color: Qt.hsva(tile.hue, 0.75, 0.38, 1)
            }
        }
    }

    OrviSymbol {
        anchors.centerIn: parent
        name: "music.note"
        pointSize: tile.size * 0.38
        color: Qt.rgba(1, 1, 1, 0.85)
    }
}
