import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvi

// The opt-in of the browser-tab reader: what it does (read before switching on), its state and
// diagnosis, the test and the Automation fixes, and the list of allowed sites.
OrviSettingsCard {
    id: section

    required property SafariMediaProvider safari
    // Owned by the page that places the section; it follows the disclosure back.
    property bool expanded: true
    property bool showingWarning: false
    property string draftHosts: ""
    property bool draftLoaded: false
    readonly property bool readerOn: safari.enabled

    // Turned on by any way, the reader needs no warning any more.
    onReaderOnChanged: {
        if (readerOn)
            showingWarning = false
    }

    objectName: "safariSection"
    title: "Safari: leitura por abas"
    Component.onCompleted: {
        if (!draftLoaded) {
            draftHosts = safari.hostsText
            draftLoaded = true
        }
    }

    component Caption: Text {
        width: parent ? parent.width : implicitWidth
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: OrviSettingsStyle.captionSize
        color: OrviColor.secondary
    }

    T.AbstractButton {
        id: disclosure

        objectName: "safariDisclosure"
        width: parent.width
        focusPolicy: Qt.StrongFocus
        implicitHeight: disclosureRow.implicitHeight
        text: "Leitura por abas do Safari (avançado, desligada por padrão)"
        Accessible.name: text
        onClicked: section.expanded = !section.expanded

        Row {
            id: disclosureRow

            spacing: 6

            OrviSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: section.expanded ? "chevron.down" : "chevron.up"
                pointSize: 11
                color: OrviColor.secondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: disclosure.text
                textFormat: Text.PlainText
                font.pixelSize: OrviSettingsStyle.bodySize
                color: OrviColor.primary
            }
        }
    }
    Column {
        objectName: "safariContent"
        width: parent.width
        spacing: OrviSettingsStyle.boxSpacing
        visible: section.expanded

        Caption {
            text: "Só precisa disto se o Now Playing do sistema não ler o Safari. Pede Automação do Safari e a opção \"Permitir JavaScript de Apple Events\" no Safari."
        }
        SettingsSwitch {
            objectName: "safariSwitch"
            width: parent.width
            text: "Mostrar abas do Safari que estão tocando (YouTube etc.)"
            checked: section.safari.enabled
            onToggled: on => {
                if (on) {
                    section.showingWarning = true
                } else {
                    section.showingWarning = false
                    section.safari.setEnabled(false)
                }
            }
        }
        Column {
            objectName: "safariWarning"
            width: parent.width
            spacing: 6
            visible: section.showingWarning && !section.safari.enabled

            // Esc answers as "Cancelar" does.
            DismissibleLayer {
                open: section.showingWarning
                onDismissRequested: section.showingWarning = false
            }

            Text {
                text: "Antes de ligar, leia:"
                textFormat: Text.PlainText
                font.pixelSize: OrviSettingsStyle.bodySize
                font.weight: Font.Bold
                color: OrviColor.primary
            }
            Caption {
                text: "• Para saber quais abas existem, o Orvi lê a URL de TODAS as abas do Safari, só na memória, e descarta as que não são de um site da lista abaixo.\n"
                      + "• Só nas abas da lista ele roda um pequeno JavaScript que lê título, site (host) e se há áudio/vídeo tocando, e que dá play/pause.\n"
                      + "• Nada é gravado em disco (só este interruptor e a lista) e nada é enviado para fora do computador.\n"
                      + "• Controlar o player de um site por script pode ir contra os termos de uso desse site. O risco é seu.\n"
                      + "• Funciona só se você liberar a Automação do Safari para o Orvi e ligar a opção de JavaScript de Apple Events no Safari."
            }
            Row {
                spacing: 8

                SettingsButton {
                    objectName: "safariAccept"
                    text: "Entendi, ligar"
                    onClicked: {
                        section.showingWarning = false
                        section.safari.setEnabled(true)
                    }
                }
                SettingsButton {
                    objectName: "safariCancel"
                    text: "Cancelar"
                    onClicked: section.showingWarning = false
                }
            }
        }
        Caption {
            objectName: "safariOffText"
            visible: !section.safari.enabled
            text: "Desligado: o Orvi não fala com o Safari. O Spotify e o app Música continuam funcionando normalmente."
        }
        Column {
            objectName: "safariOnPart"
            width: parent.width
            spacing: OrviSettingsStyle.boxSpacing
            visible: section.safari.enabled

            Caption {
                objectName: "safariStatus"
                text: "Estado: " + section.safari.statusLabel
            }
            Column {
                objectName: "safariDiagnosis"
                width: parent.width
                spacing: 1

                Text {
                    objectName: "safariJavascriptNote"
                    width: parent.width
                    visible: section.safari.problem === SafariMediaProvider.JavascriptBlocked
                    text: "JavaScript de Apple Events está desligado no Safari; o player segue pelo controle do sistema."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: OrviColor.secondary
                }
                Repeater {
                    model: section.safari.reportLines

                    TextEdit {
                        required property string line

                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font.family: OrviFont.monoFamily
                        font.pixelSize: 11
                        color: OrviColor.secondary
                        text: line
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 8

                SettingsButton {
                    objectName: "safariTestButton"
                    text: "Testar Safari agora"
                    enabled: !section.safari.testing
                    onClicked: section.safari.runTest()
                }
                SettingsButton {
                    objectName: "safariAllowButton"
                    text: "Permitir Safari"
                    onClicked: section.safari.requestAutomationFromView()
                }
                SettingsButton {
                    text: "Abrir Ajustes de Automação"
                    onClicked: section.safari.openAutomationSettings()
                }
                SettingsButton {
                    objectName: "safariCopyButton"
                    text: "Copiar comando"
                    ToolTip.visible: hovered
                    ToolTip.text: "Copia: " + section.safari.resetCommand + " (zera as permissões de Automação do Orvi)"
                    onClicked: section.safari.copyResetCommand()
                }
            }
            TextEdit {
                objectName: "safariTestResult"
                width: parent.width
                visible: section.safari.testResult.length > 0
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.family: OrviFont.monoFamily
                font.pixelSize: 11
                color: OrviColor.primary
                text: section.safari.testResult
            }
            Column {
                width: parent.width
                spacing: 2

                Text {
                    text: "Passo a passo (se o Safari não aparecer):"
                    textFormat: Text.PlainText
                    font.pixelSize: OrviSettingsStyle.captionSize
                    font.weight: Font.Bold
                    color: OrviColor.secondary
                }
                Repeater {
                    model: section.safari.setupSteps

                    Caption {
                        required property string line

                        text: line
                    }
                }
                Caption {
                    text: "Se a Automação ficar NEGADA (-1743), o sistema não pergunta de novo: ligue manualmente nas configurações do computador ou, no Terminal, rode "
                          + section.safari.resetCommand
                          + " (o botão \"Copiar comando\" copia) e ligue a opção de novo. Esse comando zera TODAS as permissões de Automação do Orvi. O Orvi nunca abre o Safari sozinho."
                }
            }
            Text {
                text: "Sites permitidos (um por linha; vale o site e os subdomínios):"
                textFormat: Text.PlainText
                font.pixelSize: OrviSettingsStyle.captionSize
                color: OrviColor.primary
            }
            Rectangle {
                width: parent.width
                height: 96
                radius: 8
                color: OrviColor.fill
                border.width: 1
                border.color: hostsEditor.activeFocus ? OrviColor.accent : OrviColor.hairline

                TextEdit {
                    id: hostsEditor

                    objectName: "safariHostsEditor"
                    anchors.fill: parent
                    anchors.margins: 6
                    textFormat: TextEdit.PlainText
                    selectByMouse: true
                    clip: true
                    font.family: OrviFont.monoFamily
                    font.pixelSize: 12
                    color: OrviColor.primary
                    text: section.draftHosts
                    onTextChanged: section.draftHosts = text
                }
            }
            Row {
                spacing: 8

                SettingsButton {
                    objectName: "safariSaveHosts"
                    text: "Salvar lista"
                    onClicked: {
                        section.safari.setHostsText(section.draftHosts)
                        section.draftHosts = section.safari.hostsText
                    }
                }
                SettingsButton {
                    objectName: "safariRestoreHosts"
                    text: "Restaurar padrão"
                    onClicked: {
                        section.safari.setHostsText(section.safari.standardHostsText)
                        section.draftHosts = section.safari.hostsText
                    }
                }
            }
            Text {
                objectName: "safariNotice"
                width: parent.width
                visible: section.safari.notice.length > 0
                text: section.safari.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: OrviSettingsStyle.captionSize
                color: OrviColor.warning
            }
        }
    }
}
