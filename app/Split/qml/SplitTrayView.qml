pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The layout tray hanging from a pill: the pill's own surface grown downward, with the four
// layouts in a row under the pill. It scales up and fades in as it opens and goes back as it
// closes; under reduced motion it only fades. It takes no input: the tray's window lets the
// pointer through to the dragged window.
Item {
    id: view

    required property SplitTrayModel model

    width: view.model.traySize.width
    height: view.model.traySize.height

    Item {
        id: body

        objectName: "body"
        width: view.width
        height: view.height
        transformOrigin: Item.Top
        scale: view.model.isOpen || view.model.reduceMotion ? 1 : SplitTrayMetrics.enterScale
        opacity: view.model.isOpen ? 1 : 0

        Behavior on scale {
            NumberAnimation {
                duration: view.model.reduceMotion ? SplitTrayMetrics.reducedMs
                                                  : view.model.isOpen ? SplitTrayMetrics.openMs : SplitTrayMetrics.closeMs
                easing.type: view.model.isOpen && !view.model.reduceMotion ? Easing.OutBack : Easing.OutCubic
                easing.overshoot: 0.6
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: view.model.reduceMotion ? SplitTrayMetrics.reducedMs
                                                  : view.model.isOpen ? SplitTrayMetrics.openMs : SplitTrayMetrics.closeMs
                easing.type: Easing.OutCubic
            }
        }

        OrviSurface {
            objectName: "surface"
            anchors.fill: parent
            clip: true
            expanded: true
            shapePath: view.model.shapePath
            radius: view.model.cornerRadius
            rendering: view.model.surfaceRendering
            blackOpacity: view.model.userOpacity
            topBand: view.model.topBand

            Row {
                objectName: "thumbnails"
                anchors.horizontalCenter: parent.horizontalCenter
                y: view.model.anchorSize.height + SplitTrayMetrics.topGap
                spacing: SplitTrayMetrics.thumbSpacing

                Repeater {
                    model: view.model.layouts

                    delegate: SplitThumbnail {
                        translucent: view.model.translucent
                        reduceMotion: view.model.reduceMotion
                        open: view.model.isOpen
                    }
                }
            }
        }
    }
}
