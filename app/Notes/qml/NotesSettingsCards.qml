import QtQuick
import Orvi

// The notes section of the settings: a warning while the module is off, where the notes live and
// how the editor looks. Every action goes through the one notes model the tab also reads.
Column {
    id: cards

    required property NotesModel model

    width: parent ? parent.width : implicitWidth
    spacing: OrviSettingsStyle.pageSpacing

    OrviSettingsCard {
        objectName: "notesOffCard"
        visible: !cards.model.isActive
        title: "Notas"

        OrviSettingsWarning {
            text: "O módulo Notas está desligado (aba Módulos)."
        }
    }

    OrviSettingsCard {
        objectName: "notesFolderCard"
        title: "Notas: pasta"

        OrviSettingsAnchor {
            option: SettingsOption.NotesFolder

            Item {
                width: parent.width
                implicitHeight: Math.max(folderLabel.implicitHeight, folderPath.implicitHeight)

                Text {
                    id: folderLabel

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Pasta atual"
                    textFormat: Text.PlainText
                    color: OrviColor.primary
                    font.pixelSize: OrviSettingsStyle.bodySize
                }
                Text {
                    id: folderPath

                    objectName: "folderPath"
                    anchors.left: folderLabel.right
                    anchors.leftMargin: OrviSettingsStyle.rowSpacing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: cards.model.folderDisplay
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideMiddle
                    color: OrviColor.secondary
                    font.pixelSize: OrviSettingsStyle.bodySize
                }
            }
        }
        OrviSettingsWarning {
            objectName: "folderNote"
            visible: cards.model.folderNote.length > 0
            text: cards.model.folderNote
        }
        Row {
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                objectName: "chooseFolder"
                text: "Escolher pasta…"
                onClicked: cards.model.chooseFolderWithPanel()
            }
            SettingsButton {
                objectName: "defaultFolder"
                visible: cards.model.folderIsCustom
                text: "Usar a pasta padrão"
                onClicked: cards.model.useDefaultFolder()
            }
            SettingsButton {
                objectName: "openFolderButton"
                text: "Abrir a pasta"
                onClicked: cards.model.openFolderInFinder()
            }
        }
        OrviSettingsHelp {
            text: "Cada nota é um arquivo .md nesta pasta, só neste computador."
        }
    }

    OrviSettingsCard {
        objectName: "notesEditorCard"
        title: "Notas: editor"

        OrviSettingsAnchor {
            option: SettingsOption.NotesEditor

            SettingsSwitch {
                objectName: "notesEditor"
                text: "Fonte monoespaçada"
                checked: cards.model.monospaced
                onToggled: on => cards.model.monospaced = on
            }
        }
        OrviSettingsHelp {
            text: "Salva sozinho, um segundo depois da última tecla."
        }
    }
}
