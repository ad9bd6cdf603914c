pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The modules tab: each module's switch, and arrows that change the order of the panel's tabs.
OrviSettingsPage {
    id: page

    required property ModuleListModel model

    objectName: "modulesPage"

    OrviSettingsCard {
        title: "Módulos (Ctrl+1 é o Início; a ordem abaixo define Ctrl+2, Ctrl+3…)"

        OrviSettingsAnchor {
            option: SettingsOption.ModuleList

            OrviSettingsHelp {
                text: "Marque os que quer usar; as setas mudam a ordem."
            }
        }

        Repeater {
            model: page.model

            Item {
                id: moduleRow

                required property int index
                required property string title
                required property string symbol
                required property bool moduleEnabled
                required property bool canMoveUp
                required property bool canMoveDown

                objectName: "moduleRow_" + index
                width: parent ? parent.width : 0
                height: Math.max(toggle.implicitHeight, 28)

                SettingsToggle {
                    id: toggle

                    objectName: "moduleSwitch"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    checked: moduleRow.moduleEnabled
                    Accessible.name: moduleRow.title
                    onToggled: page.model.setModuleEnabled(moduleRow.index, checked)
                }
                OrviSymbol {
                    id: icon

                    anchors.left: toggle.right
                    anchors.leftMargin: OrviSettingsStyle.rowSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    name: moduleRow.symbol
                    color: OrviColor.secondary
                    pointSize: OrviSettingsStyle.bodySize
                }
                Text {
                    objectName: "moduleTitle"
                    anchors.left: icon.right
                    anchors.leftMargin: OrviSettingsStyle.rowSpacing
                    anchors.right: up.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: moduleRow.title
                    textFormat: Text.PlainText
                    color: OrviColor.primary
                    font.pixelSize: OrviSettingsStyle.bodySize
                    elide: Text.ElideRight
                }
                OrviIconButton {
                    id: up

                    objectName: "moveUp"
                    anchors.right: down.left
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.up"
                    enabled: moduleRow.canMoveUp
                    opacity: enabled ? 1 : 0.3
                    Accessible.name: "Subir " + moduleRow.title
                    onClicked: page.model.moveUp(moduleRow.index)
                }
                OrviIconButton {
                    id: down

                    objectName: "moveDown"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.down"
                    enabled: moduleRow.canMoveDown
                    opacity: enabled ? 1 : 0.3
                    Accessible.name: "Descer " + moduleRow.title
                    onClicked: page.model.moveDown(moduleRow.index)
                }
            }
        }
    }
}
