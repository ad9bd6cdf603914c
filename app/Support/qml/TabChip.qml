import QtQuick
import Orvi
import QtQuick.Templates as T

// One tab of the tab bar: symbol and title on a capsule. The selected chip is white on the
// selection capsule; the others are grey and show `fill` under the pointer. A long title is never
// shortened: the chip grows. With `sharedSelector` the tab bar draws one capsule that slides
// between chips, and the chip draws none of its own.
T.AbstractButton {
    id: chip

    property string title
    property string symbol
    property bool isSelected: false
    property bool sharedSelector: false
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property color foreground: isSelected ? OrviColor.primary : OrviColor.secondary

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    leftPadding: 10
    rightPadding: 10
    topPadding: 5
    bottomPadding: 5
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    scale: pressed && !reduceMotion ? 1.05 : 1

    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = chip.height / 2
            const x = Math.min(Math.max(point.x, r), chip.width - r)
            const dx = point.x - x
            const dy = point.y - r
            return point.x >= 0 && point.x <= chip.width && dx * dx + dy * dy <= r * r
        }
    }

    contentItem: Row {
        spacing: 6

        OrviSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            pointSize: 11
            color: chip.foreground
        }

        Text {
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: Font.Medium
            color: chip.foreground
        }
    }

    background: Item {
        Rectangle {
            objectName: "hoverFill"
            anchors.fill: parent
            radius: height / 2
            color: chip.hovered && !chip.isSelected ? OrviColor.fill : "transparent"

            Behavior on color {
                ColorAnimation {
                    duration: chip.reduceMotion ? OrviMotion.chipHoverReduced : OrviMotion.chipHover
                    easing.type: Easing.OutQuad
                }
            }
        }

        OrviSelectorCapsule {
            objectName: "selector"
            anchors.fill: parent
            opacity: chip.isSelected && !chip.sharedSelector ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                enabled: !chip.reduceMotion
                NumberAnimation {
                    duration: OrviMotion.selection
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    // Pressing brightens the whole chip a little.
    Rectangle {
        anchors.fill: parent
        z: 2
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.1)
        visible: chip.pressed
    }

    Behavior on scale {
        enabled: !chip.reduceMotion
        NumberAnimation {
            duration: OrviMotion.chipPress
            easing.type: Easing.OutBack
            easing.overshoot: 0.6
        }
    }
}
