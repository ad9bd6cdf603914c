pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The island's segments in a row, in island order; each keeps its identity while others come and go.
Row {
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
