pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvi

// The clipboard tab of the settings: recording and retention, screenshot capture, its two
// shortcuts, the ignored applications, the stored history, and the notes cards at the end. Every
// control reads the controllers' state and writes through them; only the editor's text and the
// two confirmations live here.
OrviSettingsPage {
    id: page

    required property ClipboardModel model
    required property NotesModel notes
    required property NamedShortcutModel openClipboardShortcut
    required property NamedShortcutModel pastePlainShortcut
    property string newApp: ""
    property string appMessage: ""
    property bool confirmingClear: false
    property bool confirmingErase: false

    objectName: "clipboardSettingsPage"
    // Each confirmation starts with the pinned entries kept.
    onConfirmingClearChanged: clearConfirm.includePinned = false

    OrviSettingsCard {
        objectName: "clipboardOffCard"
        visible: !page.model.isActive

        OrviSettingsWarning {
            text: "O módulo Clipboard está desligado (aba Módulos)."
        }
    }

    OrviSettingsCard {
        title: "Histórico"

        OrviSettingsAnchor {
            option: SettingsOption.ClipboardHistory

            SettingsSwitch {
                objectName: "recordingSwitch"
                text: "Guardar o histórico do que eu copio"
                checked: page.model.recordingEnabled
                onToggled: on => page.model.setRecordingEnabled(on)
            }
        }
        OrviSettingsHelp {
            text: "Desligado por padrão. Fica só neste computador, cifrado."
        }
        SettingsPicker {
            objectName: "retentionPicker"
            text: "Guardar por"
            choices: page.model.retentionChoices
            currentIndex: page.model.retentionIndex
            onActivated: index => page.model.setRetentionIndex(index)
        }
        OrviSettingsHelp {
            text: "Itens fixados nunca expiram."
        }
        SettingsSwitch {
            objectName: "pasteOnClickSwitch"
            text: "Clicar num item também cola no app da frente"
            checked: page.model.pasteOnClick
            onToggled: on => page.model.pasteOnClick = on
        }
        OrviSettingsHelp {
            text: "Cola com Ctrl+V no app da frente; sem isso o Orvi só copia."
        }
    }

    OrviSettingsCard {
        title: "Prints e gravações de tela"

        OrviSettingsAnchor {
            option: SettingsOption.ClipboardCapture

            SettingsSwitch {
                objectName: "captureSwitch"
                text: "Copiar prints e gravações novos para o clipboard"
                checked: page.model.capture.enabled
                onToggled: on => page.model.capture.setEnabled(on)
            }
        }
        OrviSettingsHelp {
            text: "Print vira imagem; gravação vira arquivo para colar."
        }
        OrviSettingsHelp {
            objectName: "captureFolder"
            text: "Pasta observada: " + page.model.capture.folderText
        }
        Row {
            spacing: 8

            SettingsButton {
                objectName: "chooseCaptureFolder"
                text: "Escolher pasta…"
                onClicked: page.model.capture.chooseFolder()
            }
            SettingsButton {
                objectName: "useSystemFolder"
                visible: page.model.capture.hasChosenFolder
                text: "Usar a pasta do sistema"
                onClicked: page.model.capture.useSystemFolder()
            }
        }
    }

    OrviSettingsCard {
        objectName: "clipboardShortcutsCard"
        title: "Atalhos"

        OrviSettingsAnchor {
            option: SettingsOption.ClipboardShortcuts

            ShortcutRecorder {
                id: openRecorder

                objectName: "openClipboardRecorder"
                shortcutText: page.openClipboardShortcut.shortcutText
                text: "Abrir o Clipboard:"
                onKeyRecorded: (key, modifiers) => {
                    if (page.openClipboardShortcut.recordShortcut(key, modifiers))
                        openRecorder.recording = false;
                }
            }
        }
        ShortcutRecorder {
            id: pastePlainRecorder

            objectName: "pastePlainRecorder"
            shortcutText: page.pastePlainShortcut.shortcutText
            text: "Colar como texto simples:"
            onKeyRecorded: (key, modifiers) => {
                if (page.pastePlainShortcut.recordShortcut(key, modifiers))
                    pastePlainRecorder.recording = false;
            }
        }
        OrviSettingsHelp {
            text: "Texto simples cola sem formatação. Sem atalho padrão."
        }
    }

    OrviSettingsCard {
        title: "Apps ignorados (gerenciadores de senha)"

        OrviSettingsAnchor {
            option: SettingsOption.ClipboardIgnoredApps

            OrviSettingsHelp {
                text: "O que você copia nestes apps nunca é gravado."
            }
        }
        OrviSettingsWarning {
            objectName: "ignoredAppsSessionNote"
            visible: text.length > 0
            text: page.model.ignoredAppsSessionNote
        }
        Repeater {
            model: page.model.ignoredAppsModel

            delegate: RowLayout {
                id: ignoredApp

                required property string title

                objectName: "ignoredApp"
                width: parent ? parent.width : implicitWidth

                Text {
                    Layout.fillWidth: true
                    text: ignoredApp.title
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: OrviSettingsStyle.captionSize
                    color: OrviColor.primary
                }
                OrviIconButton {
                    id: removeButton

                    size: 20
                    pointSize: 11
                    symbol: "minus.circle"
                    Accessible.name: "Remover da lista"
                    onClicked: page.model.removeIgnoredApp(ignoredApp.title)

                    OrviToolTip {
                        text: "Remover da lista"
                        visible: removeButton.hovered
                    }
                }
            }
        }
        RowLayout {
            width: parent ? parent.width : implicitWidth
            spacing: 8

            SettingsTextField {
                objectName: "newAppField"
                Layout.fillWidth: true
                placeholderText: "id do app, ex.: org.exemplo.Cofre"
                text: page.newApp
                onTextEdited: page.newApp = text
            }
            SettingsButton {
                objectName: "addApp"
                text: "Adicionar"
                enabled: page.newApp.replace(/[ \t]/g, "").length > 0
                onClicked: {
                    const refusal = page.model.addIgnoredAppFromEditor(page.newApp);
                    page.appMessage = refusal;
                    if (refusal.length === 0)
                        page.newApp = "";
                }
            }
        }
        OrviSettingsWarning {
            objectName: "appMessage"
            visible: page.appMessage.length > 0
            text: page.appMessage
        }
        SettingsButton {
            objectName: "restoreApps"
            text: "Restaurar a lista padrão"
            onClicked: page.model.restoreDefaultIgnoredApps()
        }
    }

    OrviSettingsCard {
        title: "Histórico guardado"

        OrviSettingsAnchor {
            option: SettingsOption.ClipboardStorage

            SettingsButton {
                objectName: "revealStore"
                text: "Mostrar a pasta no gerenciador de arquivos"
                onClicked: page.model.revealStoreFolder()
            }
        }
        SettingsButton {
            objectName: "clearHistory"
            visible: !page.confirmingClear
            text: "Limpar histórico…"
            onClicked: page.confirmingClear = true
        }
        // Shown in place rather than loaded: Qt 6.4's Loader cannot make a bound component.
        ClipboardClearConfirm {
            id: clearConfirm

            width: parent.width
            visible: page.confirmingClear
            model: page.model
            onDone: page.confirmingClear = false
        }
        SettingsButton {
            objectName: "eraseEverything"
            visible: !page.confirmingErase
            text: "Apagar tudo e a chave…"
            onClicked: page.confirmingErase = true
        }
        Column {
            visible: page.confirmingErase
            spacing: 6

            // Esc answers as "Cancelar" does.
            DismissibleLayer {
                open: page.confirmingErase
                onDismissRequested: page.confirmingErase = false
            }

            OrviSettingsWarning {
                text: "Apagar TUDO (inclusive fixados, imagens e a chave do chaveiro)? Não dá para desfazer."
            }
            Row {
                spacing: 8

                SettingsButton {
                    objectName: "cancelErase"
                    text: "Cancelar"
                    onClicked: page.confirmingErase = false
                }
                SettingsButton {
                    objectName: "confirmErase"
                    text: "Apagar tudo"
                    onClicked: {
                        page.model.eraseEverythingAndKey();
                        page.confirmingErase = false;
                    }
                }
            }
        }
        OrviSettingsHelp {
            objectName: "storageBanner"
            visible: page.model.hasBanner
            text: page.model.banner
        }
    }

    NotesSettingsCards {
        width: parent ? parent.width : implicitWidth
        model: page.notes
    }
}
