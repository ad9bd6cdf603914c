pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A labelled picker over a list of titles (a SettingsChoiceModel); `currentIndex` is the choice.
Item {
    id: row

    property alias text: label.text
    required property SettingsChoiceModel choices
    property int currentIndex
    signal activated(int index)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(label.implicitHeight, box.implicitHeight)

    Text {
        id: label

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
    }

    ComboBox {
        id: box

        objectName: "picker"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(row.width - label.implicitWidth - OrviSettingsStyle.rowSpacing, 340)
        model: row.choices
        textRole: "title"
        currentIndex: row.currentIndex
        font.pixelSize: OrviSettingsStyle.bodySize
        Accessible.name: label.text
        onActivated: index => row.activated(index)

        contentItem: Text {
            leftPadding: 10
            rightPadding: box.indicator.width + 4
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: OrviColor.primary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        delegate: ItemDelegate {
            id: choice

            required property int index
            required property string title

            width: box.width
            highlighted: box.highlightedIndex === index

            contentItem: Text {
                text: choice.title
                textFormat: Text.PlainText
                font: box.font
                color: OrviColor.primary
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
