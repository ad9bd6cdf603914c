import QtQuick
import QtQuick.Templates as T
import Orvi

// One link tile: its picture or symbol above its name, 92 × 72. A link that cannot be opened is
// dimmed and takes no clicks.
T.AbstractButton {
    id: tile

    required property int index
    required property string title
    required property string symbol
    required property var picture
    required property bool hasPicture
    required property bool canOpen

    objectName: "shortcutTile"
    implicitWidth: 92
    implicitHeight: 72
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    enabled: canOpen
    opacity: canOpen ? 1 : 0.5
    Accessible.name: title

    readonly property color foreground: canOpen ? OrviColor.primary : OrviColor.tertiary

    background: Rectangle {
        radius: 12
        color: tile.hovered && tile.canOpen ? OrviColor.fillHover : OrviColor.fill
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 2

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36

                OrviImage {
                    objectName: "tilePicture"
                    anchors.fill: parent
                    visible: tile.hasPicture
                    // Qt 6.4's linter has no type for QImage, which QML passes through as it is.
                    image: tile.picture // qmllint disable type
                }

                OrviSymbol {
                    objectName: "tileSymbol"
                    anchors.centerIn: parent
                    visible: !tile.hasPicture
                    name: tile.symbol
                    pointSize: 21.6
                    color: tile.foreground
                }
            }

            Text {
                objectName: "tileLabel"
                width: tile.width
                leftPadding: 8
                rightPadding: 8
                text: tile.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                font.family: OrviFont.family
                font.pixelSize: 10
                font.weight: Font.Medium
                color: tile.foreground
            }
        }
    }

    OrviToolTip {
        text: tile.title
        visible: tile.hovered
    }
}
