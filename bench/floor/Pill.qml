import QtQuick

// One window, one rectangle: a closed pill at the top centre.
Window {
    width: 64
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
    }
}
