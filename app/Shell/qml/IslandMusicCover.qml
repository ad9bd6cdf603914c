pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Orvi

// The cover of what plays, 18 points square with rounded corners, or the fallback symbol; a new
// cover cross-fades over the old one. Qt 6.4's linter knows neither qint64 nor QImage, which QML
// passes through as they are: the lines reading them are exempt from its type check.
Item { // qmllint disable alias
    id: cover

    property MusicModel music
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property alias serial: visuals.coverSerial
    readonly property alias fallbackSymbol: visuals.fallbackSymbol

    width: 18
    height: 18

    IslandMusicVisuals {
        id: visuals

        music: cover.music
        points: 18
        scale: Screen.devicePixelRatio
    }

    // The shown child, keyed by the rendering's serial (0: the symbol).
    Repeater {
        model: [visuals.coverSerial] // qmllint disable type

        Item {
            width: 18
            height: 18
            opacity: 0
            Component.onCompleted: opacity = 1

            Behavior on opacity {
                NumberAnimation {
                    duration: cover.reduceMotion ? 100 : 250
                    easing.type: Easing.InOutQuad
                }
            }

            OrviImage {
                objectName: "coverImage"
                anchors.fill: parent
                visible: visuals.coverSerial > 0 // qmllint disable type
                radius: 3.96
                image: visuals.coverImage // qmllint disable type
            }

            OrviSymbol {
                objectName: "coverFallback"
                anchors.centerIn: parent
                visible: visuals.coverSerial === 0 // qmllint disable type
                name: visuals.fallbackSymbol
                pointSize: 11
                color: OrviColor.primary
            }
        }
    }
}
