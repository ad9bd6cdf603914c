pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The mascot at its planned frame inside the closed pill (its parent sits at the pill's top-left):
// both poses stay loaded and cross-fade; it rises 9 points into place when it first appears.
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

    // The poses are read while the mascot shows: a closed pill without it loads no image.
    Repeater {
        model: tolpa.visible ? ["headphones", "looking"] : []

        Image {
            required property string modelData

            objectName: "pose_" + modelData
            anchors.fill: parent
            source: OrviTolpaAssets.url(modelData)
            fillMode: Image.Stretch
            smooth: true
            mipmap: true
            opacity: tolpa.pose === modelData ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: tolpa.fadeMs
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
