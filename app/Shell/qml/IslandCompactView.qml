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

    // A row of segment views, made (by its file) while it is the row in use, from the island's first
    // segment on: an island with only the mascot reads none of the segments' views.
    component Segments: Loader {
        id: rowLoader

        property string rowName
        property var segments: []
        property IslandActivityModel islandModel
        property bool withTolpa: false
        property bool compactVisible: true
        property bool reduceMotion: false
        property bool inUse: true
        property real padding: 0
        property bool used: false

        active: inUse && used
        source: "IslandSegmentRow.qml"

        onSegmentsChanged: if (segments.length > 0) used = true
        Component.onCompleted: if (segments.length > 0) used = true
        onLoaded: {
            item.objectName = rowName;
            item.leftPadding = Qt.binding(() => rowLoader.padding);
            item.rightPadding = Qt.binding(() => rowLoader.padding);
            item.segments = Qt.binding(() => rowLoader.segments);
            item.islandModel = Qt.binding(() => rowLoader.islandModel);
            item.withTolpa = Qt.binding(() => rowLoader.withTolpa);
            item.compactVisible = Qt.binding(() => rowLoader.compactVisible);
            item.reduceMotion = Qt.binding(() => rowLoader.reduceMotion);
        }
    }

    Item {
        objectName: "classicBody"
        anchors.fill: parent
        visible: !root.withTolpa

        Segments {
            rowName: "classicRow"
            inUse: !root.withTolpa
            segments: root.segments
            islandModel: root.screenState ? root.screenState.island : null
            withTolpa: root.withTolpa
            compactVisible: root.screenState ? root.screenState.compactVisible : true
            reduceMotion: root.reduceMotion
            anchors.centerIn: parent
            height: parent.height
            padding: root.segments.length > 0 ? 14 : 0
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
                rowName: "tolpaRow"
                inUse: root.withTolpa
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
