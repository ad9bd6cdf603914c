import QtQuick
import Orvi

// The island's pomodoro segment: a timer in focus (a cup during a break) and the phase's "mm:ss",
// both in the tertiary colour while paused. A clock too long for the segment shrinks to fit.
Item {
    id: segment

    required property PomodoroModel pomodoro
    readonly property color tint: pomodoro.runState === PomodoroModel.Paused ? OrviColor.tertiary : OrviColor.primary

    implicitWidth: ShellViewMetrics.segmentWidth(ScreenContentState.Pomodoro, false)
    implicitHeight: 18

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        OrviSymbol {
            id: symbol
            objectName: "pomodoroSymbol"
            anchors.verticalCenter: parent.verticalCenter
            name: segment.pomodoro.isBreak ? "cup.and.saucer" : "timer"
            pointSize: 10
            color: segment.tint
        }
        Text {
            objectName: "pomodoroClock"
            anchors.verticalCenter: parent.verticalCenter
            width: segment.width - symbol.width - parent.spacing
            text: segment.pomodoro.clockText
            textFormat: Text.PlainText
            font.family: OrviFont.monoFamily
            font.pixelSize: 11
            font.weight: Font.Medium
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
            color: segment.tint
        }
    }
}
