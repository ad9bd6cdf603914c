import QtQuick
import QtQuick.Templates as T
import Orvi

// The last tile of the link row: opens the links page of the settings.
T.AbstractButton {
    id: tile

    objectName: "addShortcutTile"
    implicitWidth: 92
    implicitHeight: 72
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    Accessible.name: "Adicionar atalho"

    readonly property color foreground: hovered ? OrviColor.secondary : OrviColor.tertiary

    background: Rectangle {
        radius: 12
        color: Qt.rgba(1, 1, 1, tile.hovered ? 0.1 : 0.05)
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 2

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36

                OrviSymbol {
                    anchors.centerIn: parent
                    name: "plus"
                    pointSize: 20
                    color: tile.foreground
                }
            }

            Text {
                width: tile.width
                leftPadding: 8
                rightPadding: 8
                text: "Adicionar"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                font.family: OrviFont.family
                font.pixelSize: 10
                font.weight: Font.Medium
                color: tile.foreground
            }
        }
    }

    OrviToolTip {
        text: "Adicionar atalho"
        visible: tile.hovered
    }
}
