import QtQuick
import QtQuick.Layouts
import Orvi

// Elapsed time, the bar and the total time, and under them the notice of a failed seek. A press or
// drag on the bar moves the shown position; the release asks for one seek. A bar that cannot seek
// stays thin and says so in its tooltip.
ColumnLayout {
    id: row

    required property MusicTabModel tab
    property bool reduceMotion: false

    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Text {
            objectName: "elapsedText"
            Layout.minimumWidth: 38
            horizontalAlignment: Text.AlignRight
            text: row.tab.elapsedText
            textFormat: Text.PlainText
            font.family: OrviFont.family
            font.pixelSize: 11
            font.weight: Font.Medium
            color: row.tab.scrubbing ? OrviColor.primary : OrviColor.secondary
        }

        Item {
            id: bar

            readonly property bool emphasised: row.tab.seekable && (barHover.hovered || row.tab.scrubbing)
            readonly property real shown: Math.max(0, Math.min(1, row.tab.fraction || 0))
            readonly property real thickness: emphasised ? 5 : 2.5
            // Changes only when its value does: the tab's progress, ticking every half second, would
            // otherwise set the tooltip shown again and again, restarting its delay each time.
            readonly property bool explainsNoSeek: !row.tab.seekable && barHover.hovered

            objectName: "progressBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 16
            Accessible.role: Accessible.Slider
            Accessible.name: "Posição da faixa"
            Accessible.description: row.tab.seekValueText
            Accessible.onIncreaseAction: row.tab.adjustSeek(1)
            Accessible.onDecreaseAction: row.tab.adjustSeek(-1)

            Rectangle {
                objectName: "progressTrack"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: bar.thickness
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.18)

                Behavior on height {
                    enabled: !row.reduceMotion

                    NumberAnimation {
                        duration: 140
                        easing.type: Easing.OutQuad
                    }
                }
            }

            Rectangle {
                objectName: "progressFill"
                anchors.verticalCenter: parent.verticalCenter
                width: bar.shown * bar.width
                height: bar.thickness
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.92)
            }

            Rectangle {
                objectName: "progressKnob"
                anchors.verticalCenter: parent.verticalCenter
                x: Math.min(Math.max(bar.width - 10, 0), Math.max(bar.shown * bar.width - 5, 0))
                width: 10
                height: 10
                radius: 5
                color: "white"
                scale: bar.emphasised ? 1 : 0.01
                opacity: bar.emphasised ? 1 : 0

                Behavior on scale {
                    enabled: !row.reduceMotion

                    NumberAnimation {
                        duration: 140
                        easing.type: Easing.OutQuad
                    }
                }
            }

            HoverHandler {
                id: barHover
            }

            MouseArea {
                objectName: "progressDrag"
                anchors.fill: parent
                enabled: row.tab.seekable
                preventStealing: true
                onPressed: mouse => row.tab.scrub(mouse.x / bar.width)
                onPositionChanged: mouse => {
                    if (pressed)
                        row.tab.scrub(mouse.x / bar.width)
                }
                onReleased: mouse => row.tab.endScrub(mouse.x / bar.width)
            }

            OrviToolTip {
                objectName: "seekUnavailableTip"
                visible: bar.explainsNoSeek
                text: "Avançar indisponível neste player"
            }
        }

        Text {
            objectName: "totalText"
            Layout.minimumWidth: 38
            text: row.tab.totalText
            textFormat: Text.PlainText
            font.family: OrviFont.family
            font.pixelSize: 11
            font.weight: Font.Medium
            color: OrviColor.secondary
        }
    }

    Text {
        objectName: "seekNotice"
        Layout.fillWidth: true
        visible: row.tab.seekNotice.length > 0
        text: row.tab.seekNotice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: OrviFont.family
        font.pixelSize: 11
        color: OrviColor.warning
    }
}
