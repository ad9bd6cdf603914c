import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvi

// The notes section of the settings: a warning while the module is off, where the notes live and
// how the editor looks. Every action goes through the one notes model the tab also reads.
ColumnLayout {
    id: cards

    required property NotesModel model

    spacing: 20

    NotesSettingsCard {
        objectName: "notesOffCard"
        Layout.fillWidth: true
        visible: !cards.model.isActive
        title: "Notas"

        Text {
            Layout.fillWidth: true
            text: "O módulo Notas está desligado (aba Módulos)."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.warning
        }
    }

    NotesSettingsCard {
        objectName: "notesFolderCard"
        Layout.fillWidth: true
        title: "Notas: pasta"

        RowLayout {
            objectName: "notesFolder"
            Layout.fillWidth: true
            spacing: 8

            Text {
                text: "Pasta atual"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: OrviColor.primary
            }

            Text {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: cards.model.folderDisplay
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideMiddle
                font.pixelSize: 13
                color: OrviColor.secondary
            }
        }

        Text {
            objectName: "folderNote"
            Layout.fillWidth: true
            visible: cards.model.folderNote.length > 0
            text: cards.model.folderNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.warning
        }

        Row {
            spacing: 8

            OrviPillButton {
                objectName: "chooseFolder"
                text: "Escolher pasta…"
                onClicked: cards.model.chooseFolderWithPanel()
            }

            OrviPillButton {
                objectName: "defaultFolder"
                visible: cards.model.folderIsCustom
                text: "Usar a pasta padrão"
                onClicked: cards.model.useDefaultFolder()
            }

            OrviPillButton {
                objectName: "openFolderButton"
                text: "Abrir a pasta"
                onClicked: cards.model.openFolderInFinder()
            }
        }

        Text {
            Layout.fillWidth: true
            text: "Cada nota é um arquivo .md nesta pasta, só neste computador."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.secondary
        }
    }

    NotesSettingsCard {
        objectName: "notesEditorCard"
        Layout.fillWidth: true
        title: "Notas: editor"

        Switch {
            id: monospacedSwitch

            objectName: "notesEditor"
            text: "Fonte monoespaçada"
            checked: cards.model.monospaced
            onToggled: cards.model.monospaced = checked
            contentItem: Text {
                leftPadding: monospacedSwitch.indicator.width + monospacedSwitch.spacing
                text: monospacedSwitch.text
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 13
                color: OrviColor.primary
            }
        }

        Text {
            Layout.fillWidth: true
            text: "Salva sozinho, um segundo depois da última tecla."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.secondary
        }
    }
}
