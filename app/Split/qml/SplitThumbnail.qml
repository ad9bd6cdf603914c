import QtQuick
import Orvi

// One layout of the tray: its miniature with the layout drawn in it, and its title under it. The
// one under the pointer is orange, bordered, a little larger and brighter. As the tray opens, each
// thumbnail comes in after the one before it.
Item {
    id: thumbnail

    required property int index
    required property string title
    required property rect drawRect
    required property bool highlighted
    required property bool translucent
    required property bool reduceMotion
    required property bool open

    readonly property real labelOpacity: highlighted ? 1 : translucent ? 0.85 : 0.7

    width: SplitTrayMetrics.thumbWidth
    height: SplitTrayMetrics.thumbHeight + SplitTrayMetrics.labelGap + SplitTrayMetrics.labelHeight

    // The stagger: in from a little above, one after the other.
    opacity: open ? 1 : 0
    transform: Translate {
        y: thumbnail.open || thumbnail.reduceMotion ? 0 : SplitTrayMetrics.thumbEnterOffset

        Behavior on y {
            NumberAnimation {
                duration: thumbnail.open ? SplitTrayMetrics.openMs : SplitTrayMetrics.closeMs
                easing.type: thumbnail.open ? Easing.OutBack : Easing.OutCubic
                easing.overshoot: 0.6
            }
        }
    }

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation {
                duration: thumbnail.open && !thumbnail.reduceMotion ? thumbnail.index * SplitTrayMetrics.staggerMs : 0
            }
            NumberAnimation {
                duration: thumbnail.reduceMotion ? SplitTrayMetrics.reducedMs
                                                 : thumbnail.open ? SplitTrayMetrics.openMs : SplitTrayMetrics.closeMs
                easing.type: Easing.OutCubic
            }
        }
    }

    Column {
        objectName: "stack"
        anchors.fill: parent
        spacing: SplitTrayMetrics.labelGap
        scale: thumbnail.highlighted && !thumbnail.reduceMotion ? SplitTrayMetrics.hoverScale : 1

        Behavior on scale {
            NumberAnimation {
                duration: SplitTrayMetrics.hoverMs
                easing.type: Easing.OutQuad
            }
        }

        Rectangle {
            objectName: "miniature"
            width: SplitTrayMetrics.thumbWidth
            height: SplitTrayMetrics.thumbHeight
            radius: SplitTrayMetrics.thumbCornerRadius
            color: thumbnail.translucent ? SplitPalette.miniatureTranslucent : SplitPalette.miniatureSolid
            border.width: thumbnail.highlighted ? 1.5 : 0.5
            border.color: thumbnail.highlighted ? SplitPalette.borderHighlighted
                                                : thumbnail.translucent ? SplitPalette.borderTranslucent
                                                                        : "transparent"

            Rectangle {
                objectName: "layout"
                x: thumbnail.drawRect.x
                y: thumbnail.drawRect.y
                width: thumbnail.drawRect.width
                height: thumbnail.drawRect.height
                radius: SplitTrayMetrics.layoutCornerRadius
                color: thumbnail.highlighted ? SplitPalette.accent
                                             : thumbnail.translucent ? SplitPalette.layoutTranslucent
                                                                     : SplitPalette.layoutSolid

                Behavior on color {
                    ColorAnimation {
                        duration: thumbnail.reduceMotion ? 80 : SplitTrayMetrics.hoverMs
                    }
                }
            }

            // Brighter while highlighted.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Qt.rgba(1, 1, 1, thumbnail.highlighted ? 0.06 : 0)
            }
        }

        Text {
            objectName: "label"
            width: SplitTrayMetrics.thumbWidth
            height: SplitTrayMetrics.labelHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: thumbnail.title
            font.pixelSize: SplitTrayMetrics.labelFontSize
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, thumbnail.labelOpacity)
            style: thumbnail.translucent ? Text.Raised : Text.Normal
            styleColor: SplitPalette.labelShadow
        }
    }
}
