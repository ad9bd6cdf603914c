import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The pomodoro tab: the progress ring with the clock, the counter, the timer buttons, the focus
// sound controls and a footer with the player's notice or the focuses done.
Item {
    id: root

    required property PomodoroModel viewModel
    readonly property FocusSoundPlayer player: viewModel.player

    Row {
        anchors.centerIn: parent
        spacing: 16

        Item {
            id: ring

            objectName: "ring"
            width: 104
            height: 104
            anchors.verticalCenter: parent.verticalCenter

            readonly property real progress: root.viewModel.progress
            readonly property color arcColor: root.viewModel.isBreak ? OrviColor.success : OrviColor.accent

            Canvas {
                id: arc

                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    const r = width / 2 - 3
                    ctx.reset()
                    ctx.lineWidth = 6
                    ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.12)
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                    ctx.stroke()
                    if (ring.progress <= 0)
                        return
                    ctx.lineCap = "round"
                    ctx.strokeStyle = ring.arcColor
                    ctx.beginPath()
                    // From the top, clockwise.
                    ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, ring.progress))
                    ctx.stroke()
                }
            }
            onProgressChanged: arc.requestPaint()
            onArcColorChanged: arc.requestPaint()

            Column {
                anchors.centerIn: parent

                Text {
                    objectName: "clock"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.viewModel.clockText
                    textFormat: Text.PlainText
                    font.family: OrviFont.monoFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: OrviColor.primary
                }
                Text {
                    objectName: "phase"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.viewModel.phaseLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: OrviColor.secondary
                }
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                objectName: "counter"
                text: root.viewModel.counterText
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: OrviColor.primary
            }

            Row {
                spacing: 8

                OrviPillButton {
                    id: mainButton

                    objectName: "mainButton"
                    readonly property bool running: root.viewModel.runState === PomodoroModel.Running
                    text: running ? "Pausar" : root.viewModel.runState === PomodoroModel.Paused ? "Continuar" : "Iniciar"
                    contentItem: Row {
                        spacing: 5

                        OrviSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: mainButton.running ? "pause.fill" : "play.fill"
                            pointSize: 10
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: mainButton.text
                            textFormat: Text.PlainText
                            font: mainButton.font
                            color: OrviColor.primary
                        }
                    }
                    onClicked: root.viewModel.startOrPause()
                }
                OrviIconButton {
                    id: resetButton

                    objectName: "resetButton"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                    symbol: "arrow.counterclockwise"
                    Accessible.name: "Reiniciar"
                    onClicked: root.viewModel.reset()

                    OrviToolTip {
                        text: resetButton.Accessible.name
                        visible: resetButton.hovered
                    }
                }
                OrviIconButton {
                    id: skipButton

                    objectName: "skipButton"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                    symbol: "forward.end.fill"
                    Accessible.name: "Pular para a próxima fase"
                    onClicked: root.viewModel.skip()

                    OrviToolTip {
                        text: skipButton.Accessible.name
                        visible: skipButton.hovered
                    }
                }
            }

            Row {
                spacing: 8

                ComboBox {
                    id: picker

                    objectName: "soundPicker"
                    width: 150
                    anchors.verticalCenter: parent.verticalCenter
                    model: root.viewModel.soundChoices
                    textRole: "title"
                    currentIndex: root.viewModel.soundIndex
                    font.pixelSize: 12
                    Accessible.name: "Som"
                    onActivated: index => root.viewModel.chooseSoundAt(index)

                    contentItem: Text {
                        leftPadding: 8
                        rightPadding: picker.indicator.width + 2
                        text: picker.displayText
                        textFormat: Text.PlainText
                        font: picker.font
                        color: OrviColor.primary
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        implicitHeight: 26
                        radius: 6
                        color: picker.hovered ? OrviColor.fillHover : OrviColor.fill
                    }
                }
                OrviIconButton {
                    id: soundButton

                    objectName: "soundButton"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                    symbol: root.player.playingName.length > 0 ? "speaker.wave.2.fill" : "speaker.slash"
                    Accessible.name: "Ouvir ou parar o som agora"
                    onClicked: root.viewModel.toggleManualSound()

                    OrviToolTip {
                        text: soundButton.Accessible.name
                        visible: soundButton.hovered
                    }
                }
                Slider {
                    id: volume

                    objectName: "volume"
                    width: 80
                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: 1
                    value: root.viewModel.soundVolume
                    Accessible.name: "Volume"
                    onMoved: root.viewModel.setVolume(value)

                    background: Rectangle {
                        x: volume.leftPadding
                        y: volume.topPadding + volume.availableHeight / 2 - height / 2
                        width: volume.availableWidth
                        height: 4
                        radius: 2
                        color: OrviColor.fillHover

                        Rectangle {
                            width: volume.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: OrviColor.accent
                        }
                    }
                    handle: Rectangle {
                        x: volume.leftPadding + volume.visualPosition * (volume.availableWidth - width)
                        y: volume.topPadding + volume.availableHeight / 2 - height / 2
                        width: 12
                        height: 12
                        radius: 6
                        color: OrviColor.primary
                    }
                }
            }

            Text {
                objectName: "footer"
                width: 280
                readonly property bool hasNotice: root.player.notice.length > 0
                text: hasNotice ? root.player.notice : root.viewModel.completedText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 10
                color: hasNotice ? OrviColor.warning : OrviColor.secondary
            }
        }
    }
}
