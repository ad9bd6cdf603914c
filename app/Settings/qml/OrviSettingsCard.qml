import QtQuick
import Orvi

// A settings card: an optional heading, then a rounded box holding the rows. The box is filled a
// little stronger on solid surfaces and with reduced transparency.
Column {
    id: card

    property string title
    default property alias content: box.data
    readonly property bool strong: OrviAccessibility.reduceTransparency || OrviEnvironment.rendering === OrviEnvironment.Solid

    width: parent ? parent.width : implicitWidth
    spacing: OrviSettingsStyle.cardSpacing

    Text {
        objectName: "cardTitle"
        visible: card.title.length > 0
        text: card.title
        textFormat: Text.PlainText
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.headlineSize
        font.weight: Font.DemiBold
    }

    Item {
        width: card.width
        height: box.height + 2 * OrviSettingsStyle.boxVerticalPadding

        Rectangle {
            objectName: "cardBox"
            anchors.fill: parent
            radius: OrviSettingsStyle.radius
            color: Qt.rgba(1, 1, 1, card.strong ? OrviSettingsStyle.strongFill : OrviSettingsStyle.lightFill)
        }

        Column {
            id: box

            x: OrviSettingsStyle.boxHorizontalPadding
            y: OrviSettingsStyle.boxVerticalPadding
            width: parent.width - 2 * OrviSettingsStyle.boxHorizontalPadding
            spacing: OrviSettingsStyle.boxSpacing
        }
    }
}
