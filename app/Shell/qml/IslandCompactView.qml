import QtQuick
import Orvi

// The activity island inside one closed pill: the segments in a centred row, or, with the mascot,
// the segments placed where the mascot planner put them and the mascot drawn over them.
Item {
    id: root

    property ScreenContentState screenState
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property var segments: screenState ? screenState.islandSegments : []
    readonly property bool withTolpa: screenState !== null
                                      && screenState.tolpaMode !== ScreenContentState.TolpaDisabled

    // Segment views in island order; each keeps its identity while others come and go.
    component Segments: Row {
        id: segmentRow

        property var segments: []
        property IslandActivityModel islandModel
        property bool withTolpa: false
        property bool compactVisible: true
        property bool reduceMotion: false

        spacing: 8

        Repeater {
            model: [ScreenContentState.Music, ScreenContentState.Pomodoro, ScreenContentState.Meeting,
                    ScreenContentState.Caffeine]

            IslandSegmentView {
                required property int modelData

                anchors.verticalCenter: parent.verticalCenter
                objectName: "segment_" + ShellViewMetrics.segmentName(modelData)
                segment: modelData
                present: segmentRow.segments.indexOf(modelData) >= 0
                island: segmentRow.islandModel
                withTolpa: segmentRow.withTolpa
                compactVisible: segmentRow.compactVisible
                reduceMotion: segmentRow.reduceMotion
            }
        }
    }

    Item {
        objectName: "classicBody"
        anchors.fill: parent
        visible: !root.withTolpa

        // Only the body in use is built: the mascot is on by default, and a closed pill starts
        // faster without a second row of segments it never shows.
        Loader {
            anchors.centerIn: parent
            height: parent.height
            active: !root.withTolpa

            sourceComponent: Segments {
                objectName: "classicRow"
                segments: root.segments
                islandModel: root.screenState ? root.screenState.island : null
                withTolpa: root.withTolpa
                compactVisible: root.screenState ? root.screenState.compactVisible : true
                reduceMotion: root.reduceMotion
                leftPadding: root.segments.length > 0 ? 14 : 0
                rightPadding: leftPadding
            }
        }
    }

    Item {
        objectName: "tolpaBody"
        visible: root.withTolpa
        width: root.screenState ? root.screenState.tolpaSize.width : 0
        height: root.screenState ? root.screenState.tolpaSize.height : 0

        Item {
            x: root.screenState ? root.screenState.tolpaContentFrame.x : 0
            width: root.screenState ? root.screenState.tolpaContentFrame.width : 0
            height: parent.height
            clip: true

            Loader {
                height: parent.height
                active: root.withTolpa

                sourceComponent: Segments {
                    objectName: "tolpaRow"
                    segments: root.segments
                    islandModel: root.screenState ? root.screenState.island : null
                    withTolpa: root.withTolpa
                    compactVisible: root.screenState ? root.screenState.compactVisible : true
                    reduceMotion: root.reduceMotion
                }
            }
        }

        // Made when the mascot first shows, so that it rises into place then.
        Loader {
            active: root.withTolpa

            sourceComponent: OrviTolpaView {
                frame: root.screenState ? root.screenState.tolpaFrame : Qt.rect(0, 0, 0, 0)
                pose: root.screenState ? root.screenState.tolpaImage : ""
                reduceMotion: root.reduceMotion
            }
        }
    }
}
