import QtQuick
import QtQuick.Layouts
import Orvi

// The Home tab: the music card, the row of link tiles (after the Accessibility card when it is due)
// with the add tile at its end, and the version in the bottom-right corner.
Item {
    id: root

    required property HomeModel viewModel
    readonly property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property bool accessibilityShown: viewModel.accessibility.cardVisible

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        spacing: 10

        HomeMusicCardView {
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            music: root.viewModel.music
            reduceMotion: root.reduceMotion
        }

        Flickable {
            objectName: "linkRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            contentWidth: row.width
            contentHeight: 72
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: row

                height: 72
                spacing: 8

                // Grows from nothing, so the tiles move aside as the card scales in.
                Item {
                    objectName: "accessibilitySlot"
                    width: root.accessibilityShown ? 192 : 0
                    height: 72
                    visible: width > 0

                    Behavior on width {
                        NumberAnimation {
                            duration: 350
                            easing.type: Easing.OutQuad
                        }
                    }

                    HomeAccessibilityCardView {
                        anchors.verticalCenter: parent.verticalCenter
                        model: root.viewModel.accessibility
                        scale: root.accessibilityShown ? 1 : 0.92
                        opacity: root.accessibilityShown ? 1 : 0

                        Behavior on scale {
                            NumberAnimation {
                                duration: 350
                                easing.type: Easing.OutQuad
                            }
                        }

                        Behavior on opacity {
                            NumberAnimation {
                                duration: 350
                                easing.type: Easing.OutQuad
                            }
                        }
                    }
                }

                Repeater {
                    model: root.viewModel.shortcuts
                    onItemAdded: (index, tile) => (tile as HomeShortcutButton).clicked.connect(
                                     () => root.viewModel.shortcuts.open(index))

                    HomeShortcutButton {}
                }

                HomeAddShortcutButton {
                    onClicked: root.viewModel.addShortcut()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // Takes no clicks: whatever lies under it gets them.
    Text {
        objectName: "versionLabel"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: root.viewModel.versionText
        textFormat: Text.PlainText
        font.family: OrviFont.family
        font.pixelSize: 11
        color: OrviColor.tertiary
        Accessible.ignored: text.length === 0
    }
}
