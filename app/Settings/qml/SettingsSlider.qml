import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A labelled slider, in steps of 10 unless told otherwise, with its value beside it.
Item {
    id: row

    property alias text: label.text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias labelWidth: label.width
    property real value
    property string valueText
    signal moved(real value)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(label.implicitHeight, slider.implicitHeight)

    Text {
        id: label

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
    }

    Slider {
        id: slider

        objectName: "slider"
        anchors.left: label.right
        anchors.right: shown.left
        anchors.rightMargin: OrviSettingsStyle.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        stepSize: 10
        snapMode: Slider.SnapAlways
        value: row.value
        Accessible.name: label.text
        onMoved: row.moved(value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: OrviColor.fillHover

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: OrviColor.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 16
            height: 16
            radius: 8
            color: OrviColor.primary
        }
    }

    Text {
        id: shown

        objectName: "sliderValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: OrviSettingsStyle.valueWidth
        horizontalAlignment: Text.AlignHCenter
        text: row.valueText
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
        font.family: "monospace"
    }
}
