import QtQuick
import Orvi

// The capsule behind the selected tab chip: a white gradient on solid surfaces, the thin material
// under a fainter veil otherwise.
Item {
    id: capsule

    readonly property bool solid: OrviAccessibility.reduceTransparency || OrviEnvironment.rendering === OrviEnvironment.Solid

    OrviMaterialFill {
        anchors.fill: parent
        radius: height / 2
        visible: !capsule.solid
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(1, 1, 1, capsule.solid ? 0.24 : 0.20)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(1, 1, 1, capsule.solid ? 0.14 : 0.08)
            }
        }
    }
}
