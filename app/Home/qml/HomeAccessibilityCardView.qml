import QtQuick
import QtQuick.Templates as T
import Orvi

// The card that leads to the Accessibility settings split screen needs: its title and hint; a
// click asks for the permission and opens the settings.
T.AbstractButton {
    id: card

    required property HomeAccessibilityModel model

    objectName: "accessibilityCard"
    implicitWidth: 192
    implicitHeight: 72
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    Accessible.name: model.title
    onClicked: model.activate()

    background: Rectangle {
        radius: 12
        color: card.hovered ? OrviColor.fillHover : OrviColor.fill
    }

    contentItem: Row {
        leftPadding: 8
        rightPadding: 8
        spacing: 8

        OrviSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "rectangle.split.2x1"
            pointSize: 18
            color: OrviColor.primary
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - 16 - 8 - 24
            spacing: 2

            Text {
                objectName: "accessibilityTitle"
                width: parent.width
                text: card.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: OrviColor.primary
            }

            Text {
                objectName: "accessibilitySubtitle"
                width: parent.width
                text: card.model.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.family: OrviFont.family
                font.pixelSize: 10
                color: OrviColor.secondary
            }
        }
    }
}
