pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Orvi

// The island's five equalizer bars in the cover's colour: they grow in when they appear, dance
// while the primary source plays, and settle when it stops; still while the pill's content is
// hidden and with reduced motion. Each bar is a rounded rectangle shaded from the cover's colour
// at its foot to a lighter one at its top, which the waves move and size on every frame.
Item {
    id: equalizer

    property MusicModel music
    property bool compactVisible: true
    property bool reduceMotion: OrviAccessibility.reduceMotion
    property bool releasing: false
    property bool shown: false
    readonly property bool live: compactVisible && !reduceMotion && (visuals.animated || releasing)
    readonly property alias waves: waves

    width: 16
    height: 16
    Component.onCompleted: shown = true

    IslandMusicVisuals {
        id: visuals

        music: equalizer.music
        points: 18
        scale: Screen.devicePixelRatio
    }

    IslandWaves {
        id: waves

        objectName: "waves"
        anchors.fill: parent
        animated: visuals.animated
        trackKey: visuals.trackKey
        tint: visuals.tint
        reduceMotion: equalizer.reduceMotion
        live: equalizer.live
        opacity: equalizer.shown ? 1 : 0
        scale: equalizer.shown || equalizer.reduceMotion ? 1 : 0.6
        transformOrigin: Item.Bottom

        bar: Rectangle {
            radius: 1
            antialiasing: true
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: waves.lightTint
                }
                GradientStop {
                    position: 1
                    color: waves.tint
                }
            }
        }

        // Once playback stops the bars keep moving long enough to settle, then stand still.
        onAnimatedChanged: {
            if (animated) {
                equalizer.releasing = false;
                release.stop();
            } else {
                equalizer.releasing = true;
                release.restart();
            }
        }

        Behavior on opacity {
            enabled: !equalizer.reduceMotion
            NumberAnimation {
                duration: 350
                easing.type: Easing.OutQuad
            }
        }
        Behavior on scale {
            enabled: !equalizer.reduceMotion
            NumberAnimation {
                duration: 350
                easing.type: Easing.OutQuad
            }
        }
    }

    Timer {
        id: release

        interval: 550
        onTriggered: if (!visuals.animated) equalizer.releasing = false
    }
}
