import QtQuick
import Orvi

// Wraps a cover so that a click opens the playing source: brighter and slightly larger under the
// pointer (larger only without reduced motion), with the label as tooltip and accessible name.
// Without a label it is the plain cover.
Item {
    id: button

    property string label
    property bool reduceMotion: false
    default property alias content: face.data
    readonly property bool actionable: label.length > 0
    readonly property bool hovering: hover.hovered && actionable

    signal clicked

    implicitWidth: face.childrenRect.width
    implicitHeight: face.childrenRect.height
    Accessible.role: actionable ? Accessible.Button : Accessible.Graphic
    Accessible.name: label
    Accessible.onPressAction: if (actionable) button.clicked()

    Item {
        id: face

        anchors.fill: parent
        scale: button.hovering && !button.reduceMotion ? 1.03 : 1

        Behavior on scale {
            enabled: !button.reduceMotion

            NumberAnimation {
                duration: 150
                easing.type: Easing.OutQuad
            }
        }
    }

    Rectangle {
        objectName: "coverHoverLight"
        anchors.fill: face
        radius: 14
        scale: face.scale
        color: Qt.rgba(1, 1, 1, button.hovering ? 0.07 : 0)
    }

    HoverHandler {
        id: hover

        enabled: button.actionable
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        enabled: button.actionable
        onTapped: button.clicked()
    }

    OrviToolTip {
        visible: button.hovering
        text: button.label
    }
}
