pragma ComponentBehavior: Bound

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
        // Only the row in use makes its segments: the mascot is on by default, and a closed pill
        // starts faster without a second set it never shows.
        property bool active: true

        spacing: 8

        Repeater {
            model: !segmentRow.active ? []
                   : [ScreenContentState.Music, ScreenContentState.Pomodoro, ScreenContentState.Meeting,
                      ScreenContentState.Caffeine]

            IslandSegmentView {
                required property int modelData

                // Not anchored to its parent, which a delegate loses as the row empties.
                y: (segmentRow.height - height) / 2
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

        Segments {
            objectName: "classicRow"
            active: !root.withTolpa
            segments: root.segments
            islandModel: root.screenState ? root.screenState.island : null
            withTolpa: root.withTolpa
            compactVisible: root.screenState ? root.screenState.compactVisible : true
            reduceMotion: root.reduceMotion
            anchors.centerIn: parent
            height: parent.height
            leftPadding: root.segments.length > 0 ? 14 : 0
            rightPadding: leftPadding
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

            Segments {
                objectName: "tolpaRow"
                active: root.withTolpa
                segments: root.segments
                islandModel: root.screenState ? root.screenState.island : null
                withTolpa: root.withTolpa
                compactVisible: root.screenState ? root.screenState.compactVisible : true
                reduceMotion: root.reduceMotion
                height: parent.height
            }
        }

        OrviTolpaView {
            visible: root.withTolpa
            frame: root.screenState ? root.screenState.tolpaFrame : Qt.rect(0, 0, 0, 0)
            pose: root.screenState ? root.screenState.tolpaImage : ""
            reduceMotion: root.reduceMotion
        }
    }
}
