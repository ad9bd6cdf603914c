pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The faint wash of the cover's colour behind the open panel while the Music tab is drawn; a new
// colour cross-fades over the old one.
Item {
    id: tintLayer

    property MusicModel model
    property int surface: ScreenContentState.AutomaticSurface
    property bool musicTabSelected: false
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property bool hasTint: model !== null && model.hasArtworkTint
    readonly property color tint: hasTint ? model.artworkTint : "black"
    readonly property bool active: musicTabSelected && model !== null
                                   && ShellViewMetrics.coverTintActive(model.coverTintPanelEnabled, hasTint, surface)
                                   && !OrviAccessibility.reduceTransparency
    readonly property string key: ShellViewMetrics.tintKey(hasTint, tint)

    enabled: false
    Accessible.ignored: true

    Repeater {
        model: tintLayer.active ? [tintLayer.key] : []

        Rectangle {
            objectName: "panelWash"
            width: tintLayer.width
            height: tintLayer.height
            opacity: 0
            Component.onCompleted: opacity = 1
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(tintLayer.tint.r, tintLayer.tint.g, tintLayer.tint.b, 0.24)
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(tintLayer.tint.r, tintLayer.tint.g, tintLayer.tint.b, 0.15)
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
