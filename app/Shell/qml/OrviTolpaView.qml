pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The mascot at its planned frame inside the closed pill (its parent sits at the pill's top-left):
// the poses cross-fade; it rises 9 points into place when it first appears.
Item {
    id: tolpa

    property rect frame: Qt.rect(0, 0, 0, 0)
    // "headphones", "looking" or empty (no pose shown).
    property string pose
    property bool reduceMotion: OrviAccessibility.reduceMotion
    property bool risen: false
    readonly property real riseOffset: risen || reduceMotion ? 0 : 9
    readonly property int fadeMs: reduceMotion ? 100 : 180

    x: frame.x
    y: frame.y + riseOffset
    width: frame.width
    height: frame.height
    enabled: false
    Accessible.ignored: true

    Component.onCompleted: risen = true

    Behavior on y {
        enabled: !tolpa.reduceMotion
        SpringAnimation {
            spring: 4
            damping: 1
            epsilon: 0.05
        }
    }

    // A pose's image is read while the mascot shows it (or fades it out): a closed pill without the
    // mascot loads no image, and one with it only the pose it shows.
    component Pose: Image {
        id: poseImage

        required property string name
        readonly property bool shown: tolpa.visible && tolpa.pose === name

        objectName: "pose_" + name
        anchors.fill: parent
        source: shown || opacity > 0 ? OrviTolpaAssets.url(name) : ""
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
        opacity: shown ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: tolpa.fadeMs
                easing.type: Easing.InOutQuad
            }
        }
    }

    Pose {
        name: "headphones"
    }
    Pose {
        name: "looking"
    }
}
