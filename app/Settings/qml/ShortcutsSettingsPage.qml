pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The links page: the Home links in order (the built-in ones locked) and the form that adds one.
OrviSettingsPage {
    id: page

    required property ShortcutsSettingsModel model

    objectName: "shortcutsPage"

    OrviSettingsCard {
        title: "Atalhos da Home"

        OrviSettingsAnchor {
            option: SettingsOption.ShortcutList

            OrviSettingsHelp {
                text: "Aparecem na Home, nesta ordem. Os dois primeiros são fixos."
            }
        }

        Repeater {
            model: page.model

            Item {
                id: linkRow

                required property int index
                required property string title
                required property string address
                required property string symbol
                required property bool removable

                objectName: "linkRow_" + index
                width: parent ? parent.width : 0
                height: texts.implicitHeight

                OrviSymbol {
                    id: icon

                    anchors.verticalCenter: parent.verticalCenter
                    width: OrviSettingsStyle.symbolColumn
                    name: linkRow.symbol
                    color: OrviColor.secondary
                    pointSize: OrviSettingsStyle.bodySize
                }
                Column {
                    id: texts

                    anchors.left: icon.right
                    anchors.leftMargin: OrviSettingsStyle.rowSpacing
                    anchors.right: trailing.left
                    anchors.rightMargin: OrviSettingsStyle.rowSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1

                    Text {
                        objectName: "linkTitle"
                        width: parent.width
                        text: linkRow.title
                        textFormat: Text.PlainText
                        color: OrviColor.primary
                        font.pixelSize: OrviSettingsStyle.bodySize
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "linkAddress"
                        width: parent.width
                        text: linkRow.address
                        textFormat: Text.PlainText
                        color: OrviColor.tertiary
                        font.pixelSize: OrviSettingsStyle.captionSize
                        maximumLineCount: 1
                        elide: Text.ElideMiddle
                    }
                }
                Item {
                    id: trailing

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24

                    OrviIconButton {
                        id: removeButton

                        objectName: "removeLink"
                        anchors.fill: parent
                        visible: linkRow.removable
                        symbol: "trash"
                        symbolColor: OrviColor.secondary
                        Accessible.name: "Remover " + linkRow.title
                        OrviToolTip {
                            text: "Remover"
                            visible: removeButton.hovered
                        }
                        onClicked: page.model.remove(linkRow.index)
                    }
                    OrviSymbol {
                        objectName: "lockedLink"
                        anchors.centerIn: parent
                        visible: !linkRow.removable
                        name: "lock.fill"
                        color: OrviColor.tertiary
                        pointSize: OrviSettingsStyle.captionSize

                        HoverHandler {
                            id: lockHover
                        }
                        OrviToolTip {
                            text: "Atalho padrão (fixo)"
                            visible: lockHover.hovered
                        }
                    }
                }
            }
        }
    }

    OrviSettingsCard {
        title: "Adicionar atalho"

        SettingsTextField {
            objectName: "nameField"
            placeholderText: "Nome"
            text: page.model.name
            onTextEdited: page.model.name = text
        }
        SettingsTextField {
            objectName: "linkField"
            placeholderText: page.model.linkPrompt
            text: page.model.link
            onTextEdited: page.model.link = text
            onAccepted: page.model.add()
        }
        Item {
            width: parent ? parent.width : 0
            height: addButton.implicitHeight

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                visible: page.model.hasError

                OrviSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle.fill"
                    color: OrviColor.warning
                    pointSize: OrviSettingsStyle.captionSize
                }
                Text {
                    objectName: "linkError"
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.model.errorMessage
                    textFormat: Text.PlainText
                    color: OrviColor.warning
                    font.pixelSize: OrviSettingsStyle.captionSize
                }
            }
            SettingsButton {
                id: addButton

                objectName: "addLinkButton"
                anchors.right: parent.right
                text: "Adicionar"
                onClicked: page.model.add()
            }
        }
    }
}
