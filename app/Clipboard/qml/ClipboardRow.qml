import QtQuick
import QtQuick.Controls.Basic
import Orvi

// One history entry: its thumbnail or kind symbol, its preview over its detail line, and under the
// pointer its pin and delete buttons. A click uses the entry; the context menu copies, pastes, pins
// or deletes it. Entries whose files are gone are drawn at half opacity.
Rectangle {
    id: row

    required property string itemId
    required property string preview
    required property string meta
    required property string symbol
    required property var thumbnail
    required property bool hasThumbnail
    required property bool pinned
    required property bool missing
    required property bool copied

    signal used
    signal copyRequested
    signal pasteRequested
    signal pinToggled
    signal removed

    readonly property bool hovering: hover.hovered
    readonly property bool reduceMotion: OrviAccessibility.reduceMotion

    objectName: "clipboardRow"
    implicitHeight: Math.max(32, texts.implicitHeight) + 8
    radius: 8
    color: hovering ? OrviColor.fill : "transparent"
    opacity: missing ? 0.5 : 1

    HoverHandler {
        id: hover
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: row.used()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }

    Item {
        id: tile

        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32

        OrviImage {
            objectName: "rowThumbnail"
            anchors.fill: parent
            visible: row.hasThumbnail
            // Qt 6.4's linter has no type for QImage, which QML passes through as it is.
            image: row.thumbnail // qmllint disable type
            radius: 6
        }

        Rectangle {
            anchors.fill: parent
            visible: !row.hasThumbnail
            radius: 6
            color: OrviColor.fill

            OrviSymbol {
                objectName: "rowSymbol"
                anchors.centerIn: parent
                name: row.symbol
                pointSize: 13
                color: OrviColor.secondary
            }
        }

        Rectangle {
            objectName: "copiedCheck"
            anchors.fill: parent
            radius: 6
            color: Qt.rgba(OrviColor.success.r, OrviColor.success.g, OrviColor.success.b, 0.88)
            opacity: row.copied ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                enabled: !row.reduceMotion

                NumberAnimation {
                    duration: OrviMotion.hover
                    easing.type: Easing.OutQuad
                }
            }

            OrviSymbol {
                anchors.centerIn: parent
                name: "checkmark"
                pointSize: 14
                color: OrviColor.primary
            }
        }
    }

    Column {
        id: texts

        anchors.left: tile.right
        anchors.leftMargin: 8
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "rowPreview"
            width: parent.width
            text: row.preview
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 13
            color: OrviColor.primary
        }

        Text {
            objectName: "rowMeta"
            width: parent.width
            text: row.meta
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 11
            color: OrviColor.tertiary
        }
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter

        OrviIconButton {
            id: pinButton

            objectName: "pinButton"
            visible: row.hovering || row.pinned
            size: 24
            pointSize: 11
            symbol: row.pinned ? "pin.fill" : "pin"
            symbolColor: row.pinned ? OrviColor.warning : OrviColor.secondary
            Accessible.name: pinTip.text
            onClicked: row.pinToggled()

            OrviToolTip {
                id: pinTip

                text: row.pinned ? "Desafixar" : "Fixar (não expira)"
                visible: pinButton.hovered
            }
        }

        OrviIconButton {
            id: deleteButton

            objectName: "deleteButton"
            visible: row.hovering
            size: 24
            pointSize: 11
            symbol: "trash"
            Accessible.name: "Apagar"
            onClicked: row.removed()

            OrviToolTip {
                text: "Apagar"
                visible: deleteButton.hovered
            }
        }
    }

    OrviMenu {
        id: contextMenu

        objectName: "rowMenu"

        MenuItem {
            text: "Copiar"
            enabled: !row.missing
            onTriggered: row.copyRequested()
        }

        MenuItem {
            text: "Colar"
            enabled: !row.missing
            onTriggered: row.pasteRequested()
        }

        MenuItem {
            text: row.pinned ? "Desafixar" : "Fixar"
            onTriggered: row.pinToggled()
        }

        MenuSeparator {}

        MenuItem {
            text: "Apagar"
            onTriggered: row.removed()
        }
    }
}
