import QtQuick
import Orvi

// A cover: the picture filling its box (cropped, rounded), or the tile when there is none; the two
// cross-fade when a picture arrives or goes.
Item {
    id: cover

    property var artwork
    property bool hasArtwork: false
    property real hue: 0
    // The square side without a picture; with one, the box is boxWidth × boxHeight.
    property real size: 52
    property real boxWidth: size
    property real boxHeight: size
    readonly property int fade: 180

    width: hasArtwork ? boxWidth : size
    height: hasArtwork ? boxHeight : size

    OrviImage {
        objectName: "coverImage"
        anchors.centerIn: parent
        width: cover.boxWidth
        height: cover.boxHeight
        radius: 14
        // Qt 6.4's linter has no type for QImage, which QML passes through as it is.
        image: cover.artwork // qmllint disable type
        opacity: cover.hasArtwork ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: cover.fade
                easing.type: Easing.OutQuad
            }
        }
    }

    CoverTile {
        objectName: "coverTile"
        anchors.centerIn: parent
        size: cover.size
        hue: cover.hue
        opacity: cover.hasArtwork ? 0 : 1
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: cover.fade
                easing.type: Easing.OutQuad
            }
        }
    }
}
