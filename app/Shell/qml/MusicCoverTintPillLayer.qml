pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// Behind the closed pill's island while music plays: nearly black at the top, turning toward the
// cover's colour at the bottom, with a thin glow along the bottom edge. Drawn within `shapePath`.
Item {
    id: tintLayer

    property MusicModel model
    property int surface: ScreenContentState.AutomaticSurface
    property string shapePath
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property bool playing: model !== null && model.sources.primaryPlaying
    // The colour counts only while the primary source plays.
    readonly property bool hasTint: playing && model.hasArtworkTint
    readonly property color tint: hasTint ? model.artworkTint : "black"
    readonly property bool active: model !== null
                                   && ShellViewMetrics.coverTintActive(model.coverTintPillEnabled, hasTint, surface)
                                   && !OrviAccessibility.reduceTransparency
    readonly property string key: ShellViewMetrics.tintKey(hasTint, tint)

    enabled: false
    Accessible.ignored: true

    Repeater {
        model: tintLayer.active ? [tintLayer.key] : []

        Item {
            id: tinted

            readonly property pillTintGradient colors: ShellViewMetrics.pillGradient(tintLayer.tint)
            readonly property color topColor: colors.top
            readonly property color bottomColor: colors.bottom

            objectName: "pillTint"
            width: tintLayer.width
            height: tintLayer.height
            opacity: 0
            Component.onCompleted: opacity = 1

            OrviShapeFill {
                anchors.fill: parent
                path: tintLayer.shapePath
                fillColor: tinted.topColor
                bottomColor: tinted.bottomColor
            }

            Rectangle {
                objectName: "pillGlow"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1.5
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: Qt.rgba(tintLayer.tint.r, tintLayer.tint.g, tintLayer.tint.b, 0)
                    }
                    GradientStop {
                        position: 0.5
                        color: Qt.rgba(tintLayer.tint.r, tintLayer.tint.g, tintLayer.tint.b, 0.5)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(tintLayer.tint.r, tintLayer.tint.g, tintLayer.tint.b, 0)
                    }
                }
            }

            Behavior on opacity {
                NumberAnimation {
                    duration: ShellViewMetrics.crossfadeMs(tintLayer.reduceMotion)
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
