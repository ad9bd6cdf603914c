import QtQuick

// The pill while music plays, as a plain QML program draws it: five bars 2 wide and 3.5 apart,
// rounded and shaded top to bottom, each height a sum of three sine waves recomputed on every
// frame, in a pill the size and place of Orvi's own.
Window {
    width: 112
    height: 28
    x: (Screen.width - width) / 2
    y: 0
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    visible: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "black"

        Item {
            id: bars

            property real time: 0
            // Per bar: three frequencies (Hz), three phases and three weights, and an amplitude.
            readonly property var frequencies: [[0.52, 1.61, 3.9], [0.71, 1.24, 2.95], [0.38, 2.02, 4.4],
                                                [0.6, 1.83, 3.3], [0.45, 1.37, 4.71]]
            readonly property var phases: [[0.3, 2.1, 4.4], [1.9, 0.7, 3.3], [5.1, 2.8, 0.9],
                                           [3.6, 4.9, 1.5], [2.4, 5.7, 3.9]]
            readonly property var weights: [[0.21, 0.5, 0.29], [0.18, 0.53, 0.29], [0.22, 0.46, 0.32],
                                            [0.19, 0.49, 0.32], [0.2, 0.51, 0.29]]
            readonly property var amplitudes: [0.92, 0.78, 0.85, 0.97, 0.74]

            function fraction(i, t) {
                let sum = 0;
                for (let k = 0; k < 3; ++k)
                    sum += weights[i][k] * Math.sin(phases[i][k] + 2 * Math.PI * frequencies[i][k] * t);
                const raw = Math.min(Math.max((sum * 1.3 + 1) * 0.5, 0), 1);
                return 0.18 + 0.82 * amplitudes[i] * Math.pow(raw, 1.15);
            }

            x: 83
            y: 6
            width: 16
            height: 16

            FrameAnimation {
                running: true
                onTriggered: bars.time = elapsedTime
            }

            Repeater {
                model: 5

                Rectangle {
                    required property int index

                    x: 3.5 * index
                    width: 2
                    height: Math.max(bars.height * bars.fraction(index, bars.time), 2)
                    y: (bars.height - height) / 2
                    radius: 1
                    antialiasing: true
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: "white"
                        }
                        GradientStop {
                            position: 1
                            color: "white"
                        }
                    }
                }
            }
        }
    }
}
