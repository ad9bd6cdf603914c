import QtQuick
import QtQuick.Layouts
import Orvi

// The featured track: the header (cover button, titles and status, the transport beside them or
// in a row of its own under the progress row, as the header plan says), then the progress row.
ColumnLayout {
    id: track

    required property MusicTabModel tab
    property bool reduceMotion: false

    // The browser-tab reader's indicator was clicked.
    signal indicatorToggled

    spacing: 4

    Item {
        id: header

        objectName: "musicHeader"
        Layout.fillWidth: true
        Layout.preferredHeight: track.tab.titleBelowCover ? cover.height + 8 + titles.implicitHeight
                                                          : Math.max(cover.height, titles.implicitHeight)
        // The plan follows the width at once; only a change after the header has settled moves it.
        // The first layout passes several widths (the content's own, then the tab's) before anything
        // is drawn: the header counts as measured once control is back in the event loop.
        property bool measured: false
        readonly property bool springs: measured && !track.reduceMotion

        function settle() {
            measured = width > 0;
        }
        onWidthChanged: {
            track.tab.coverRowWidth = width;
            // Qt 6.4 declares callLater as a JS value the linter cannot type as a call.
            if (!measured)
                Qt.callLater(header.settle); // qmllint disable type
        }
        Component.onCompleted: {
            track.tab.coverRowWidth = width;
            Qt.callLater(header.settle); // qmllint disable type
        }

        MusicCoverOpenButton {
            id: cover

            objectName: "coverButton"
            x: 0
            y: track.tab.titleBelowCover ? 0 : (header.height - height) / 2
            Behavior on y {
                enabled: header.springs
                HeaderSpring {}
            }
            width: coverView.width
            height: coverView.height
            label: track.tab.coverLabel
            reduceMotion: track.reduceMotion
            onClicked: track.tab.openCover()

            CoverView {
                id: coverView

                objectName: "musicCover"
                size: 72
                boxWidth: track.tab.coverWidth
                boxHeight: track.tab.coverHeight
                artwork: track.tab.artwork // qmllint disable type
                hasArtwork: track.tab.hasArtwork
                hue: track.tab.tileHue
            }
        }

        ColumnLayout {
            id: titles

            objectName: "titleBlock"
            x: track.tab.titleBelowCover ? 0 : cover.width + 12
            y: track.tab.titleBelowCover ? cover.height + 8 : (header.height - height) / 2
            Behavior on x {
                enabled: header.springs
                HeaderSpring {}
            }
            Behavior on y {
                enabled: header.springs
                HeaderSpring {}
            }
            width: Math.max(0, track.tab.titleBelowCover ? header.width
                                                         : header.width - x - (beside.visible ? beside.width + 12 : 0))
            spacing: 2

            Text {
                objectName: "trackTitle"
                Layout.fillWidth: true
                text: track.tab.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: OrviColor.primary
            }

            Text {
                objectName: "trackSubtitle"
                Layout.fillWidth: true
                text: track.tab.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 12
                color: OrviColor.secondary
            }

            // The status, with the reader's indicator right after it. Plain geometry: a row layout
            // left the eliding text two points wide.
            Item {
                Layout.fillWidth: true
                Layout.topMargin: 2
                implicitHeight: Math.max(status.implicitHeight, statusIndicator.visible ? statusIndicator.height : 0)

                Text {
                    id: status

                    objectName: "trackStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth,
                                    Math.max(0, parent.width - (statusIndicator.visible ? statusIndicator.width + 6 : 0)))
                    text: track.tab.statusText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: OrviFont.family
                    font.pixelSize: 11
                    color: OrviColor.tertiary
                }
                SafariIndicatorButton {
                    id: statusIndicator

                    x: status.width + 6
                    anchors.verticalCenter: parent.verticalCenter
                    indicatorState: track.tab.indicator
                    onToggleRequested: track.indicatorToggled()
                }
            }
        }

        MusicHeaderControls {
            id: beside

            objectName: "controlsBeside"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !track.tab.controlsBelow && track.tab.controls !== MusicTabModel.NoControls
            tab: track.tab
        }
    }

    MusicProgressRow {
        objectName: "progressRow"
        Layout.fillWidth: true
        tab: track.tab
        reduceMotion: track.reduceMotion
    }

    MusicHeaderControls {
        objectName: "controlsBelow"
        Layout.alignment: Qt.AlignHCenter
        visible: track.tab.controlsBelow && track.tab.controls !== MusicTabModel.NoControls
        tab: track.tab
    }
}
