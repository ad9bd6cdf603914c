import QtQuick
import Orvi

// A second mascot laid over the closed pill, of which only the strip below the pill's bottom edge
// shows: the paws that reach past the edge.
Item {
    id: paws

    property rect frame: Qt.rect(0, 0, 0, 0)
    property string pose
    property size capsuleSize: Qt.size(0, 0)
    property real extraBottom: 0

    width: capsuleSize.width
    height: capsuleSize.height + extraBottom
    enabled: false
    Accessible.ignored: true

    Item {
        objectName: "pawStrip"
        y: paws.capsuleSize.height
        width: paws.width
        height: paws.extraBottom
        clip: true

        Item {
            y: -paws.capsuleSize.height

            OrviTolpaView {
                frame: paws.frame
                pose: paws.pose
            }
        }
    }
}
