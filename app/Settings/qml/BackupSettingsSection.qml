import QtQuick
import QtQuick.Controls
import Orvi

// The backup card of the general tab: what a backup carries, export and import, the last outcome
// and, while an import waits, its preview with the changes, the warnings and the confirmation.
OrviSettingsCard {
    id: card

    required property SettingsBackupController backup

    objectName: "backupSection"
    title: "Backup dos ajustes"

    OrviSettingsAnchor {
        option: SettingsOption.Backup

        OrviSettingsHelp {
            id: help

            objectName: "backupHelp"
            text: "Arquivo JSON local, com versão. Leva só ajustes: ordem e liga/desliga dos módulos, aparência, prazos e limites, apps ignorados do clipboard, durações e os atalhos de teclado globais. NÃO leva os links da Home, histórico do clipboard, notas, chaves, tokens, cookies nem dados da agenda. Também não leva os interruptores de consentimento (gravar o clipboard, avisos de reunião). Nada é enviado pela rede."
            wrapMode: Text.Wrap
            maximumLineCount: 8

            HoverHandler {
                id: helpHover
            }
            OrviToolTip {
                text: "Só ajustes; sem histórico, notas nem senhas."
                visible: helpHover.hovered
            }
        }
    }

    Row {
        spacing: OrviSettingsStyle.rowSpacing

        SettingsButton {
            objectName: "exportBackupButton"
            text: "Exportar ajustes…"
            onClicked: card.backup.exportToFile()
        }
        SettingsButton {
            objectName: "importBackupButton"
            text: "Importar ajustes…"
            onClicked: card.backup.chooseFileToImport()
        }
    }

    Text {
        objectName: "backupMessage"
        width: parent ? parent.width : implicitWidth
        visible: card.backup.message.length > 0
        text: card.backup.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.backup.messageIsError ? OrviColor.failure : OrviColor.secondary
        font.pixelSize: OrviSettingsStyle.captionSize
    }

    Item {
        id: preview

        objectName: "backupPreview"
        width: parent ? parent.width : implicitWidth
        height: previewColumn.height + 2 * OrviSettingsStyle.previewPadding
        visible: card.backup.hasPreview

        Rectangle {
            anchors.fill: parent
            radius: OrviSettingsStyle.previewRadius
            color: OrviColor.secondary
            opacity: OrviSettingsStyle.previewFill
        }

        Column {
            id: previewColumn

            x: OrviSettingsStyle.previewPadding
            y: OrviSettingsStyle.previewPadding
            width: parent.width - 2 * OrviSettingsStyle.previewPadding
            spacing: OrviSettingsStyle.previewSpacing

            Text {
                objectName: "previewHeadline"
                width: parent.width
                text: card.backup.previewHeadline
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: OrviColor.primary
                font.pixelSize: OrviSettingsStyle.bodySize
                font.weight: Font.DemiBold
            }

            ListView {
                id: changeList

                objectName: "previewChanges"
                width: parent.width
                height: Math.min(contentHeight, OrviSettingsStyle.previewListHeight)
                clip: true
                spacing: OrviSettingsStyle.previewLineSpacing
                boundsBehavior: Flickable.StopAtBounds
                model: card.backup.changes
                ScrollBar.vertical: ScrollBar {
                    policy: changeList.contentHeight > changeList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: Text {
                    required property string line

                    width: ListView.view.width
                    text: line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: OrviColor.primary
                    font.pixelSize: OrviSettingsStyle.captionSize
                }
            }

            Repeater {
                objectName: "previewWarnings"
                model: card.backup.warnings

                OrviSettingsWarning {
                    required property string line

                    text: line
                }
            }

            Row {
                spacing: OrviSettingsStyle.rowSpacing

                SettingsButton {
                    id: applyButton

                    objectName: "applyImportButton"
                    text: "Aplicar estas mudanças"
                    onClicked: card.backup.confirmImport()
                }
                SettingsButton {
                    objectName: "cancelImportButton"
                    text: "Cancelar"
                    onClicked: card.backup.cancelImport()
                }
            }
        }

        // Return applies the import while the preview shows: the default button of the card.
        Shortcut {
            enabled: preview.visible
            sequences: ["Return", "Enter"]
            onActivated: card.backup.confirmImport()
        }
    }
}
