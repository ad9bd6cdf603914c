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

        // Drawn with the design's dark fills in every state: the style's own colours are light.
        background: Rectangle {
            implicitWidth: 140
            implicitHeight: 32
            radius: 8
            color: box.down || box.hovered ? OrviColor.fillHover : OrviColor.fill
            border.width: 1
            border.color: box.visualFocus ? OrviColor.accent : OrviColor.hairline
        }

        indicator: OrviSymbol {
            x: box.width - width - 10
            y: (box.height - height) / 2
            name: "chevron.down"
            pointSize: 10
            color: OrviColor.secondary
        }

        contentItem: Text {
            leftPadding: 10
            rightPadding: box.indicator.width + 14
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: OrviColor.primary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        popup.background: Rectangle {
            radius: 8
            color: OrviColor.card
            border.width: 1
            border.color: OrviColor.hairline
        }

        delegate: ItemDelegate {
            id: choice

            required property int index
            required property string title

            width: box.width
            highlighted: box.highlightedIndex === index

            background: Rectangle {
                radius: 6
                color: choice.down || choice.highlighted ? OrviColor.fillHover : "transparent"
            }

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
