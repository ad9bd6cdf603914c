import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The hidden debug page: diagnostics, split screen's live state, the system Now Playing feed and,
// where the system has one, the browser-tab reader, the closed surface and opacity, each screen's
// style, the pill diagnostics with the panel actions, the clipboard's limits and the permissions
// guide with how each state was learnt.
OrviSettingsPage {
    id: page

    required property DebugSettingsModel model
    required property PermissionGuideModel guide
    // The tab reader's section starts open each time the page is made.
    property bool safariExpanded: true

    objectName: "debugPage"

    component Line: Text {
        width: parent ? parent.width : implicitWidth
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.bodySize
    }

    Component.onCompleted: page.model.pageShown()

    OrviSettingsCard {
        objectName: "diagnosticsCard"
        title: "Diagnóstico"

        OrviSettingsHelp {
            text: "Relatório em texto, sem títulos, faixas, clipboard nem tokens. Nada é enviado."
        }
        Row {
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                objectName: "copyDiagnosticsButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Copiar diagnóstico"
                onClicked: page.model.copyDiagnostics()
            }
            Text {
                objectName: "diagnosticsMessage"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.model.diagnosticsMessage.length > 0
                text: page.model.diagnosticsMessage
                textFormat: Text.PlainText
                color: OrviColor.primary
                font.pixelSize: OrviSettingsStyle.bodySize
            }
        }
    }

    OrviSettingsCard {
        objectName: "splitCard"
        visible: page.model.hasSplit
        title: "Dividir tela pela pílula"

        Line {
            objectName: "splitState"
            text: page.model.splitStateLine
        }
        Line {
            objectName: "splitMonitors"
            text: page.model.splitMonitorsLine
        }
        Line {
            objectName: "splitEvent"
            text: page.model.splitEventLine
        }
        Line {
            objectName: "logHint"
            text: page.model.logHint
        }
    }

    // A section is made only when its media source runs.
    Loader {
        objectName: "systemNowPlayingLoader"
        width: parent.width
        active: page.model.systemNowPlaying !== null
        sourceComponent: Component {
            SystemNowPlayingSettingsSection {
                model: page.model.systemNowPlaying // qmllint disable unqualified
                showsDetails: true
            }
        }
    }

    Loader {
        objectName: "safariLoader"
        width: parent.width
        active: page.model.safari !== null
        sourceComponent: Component {
            SafariSettingsSection {
                safari: page.model.safari // qmllint disable unqualified
                expanded: page.safariExpanded // qmllint disable unqualified
                onExpandedChanged: page.safariExpanded = expanded // qmllint disable unqualified
            }
        }
    }

    OrviSettingsCard {
        objectName: "surfaceCard"
        title: "Superfície"

        SettingsPicker {
            objectName: "closedSurfacePicker"
            text: "Estilo quando fechado"
            choices: page.model.surfaceChoices
            currentIndex: page.model.surfaceIndex
            onActivated: index => page.model.setSurfaceIndex(index)
        }
        OrviSettingsHelp {
            text: page.model.surfaceNote
        }
        SettingsSlider {
            objectName: "opacitySlider"
            text: "Opacidade do painel"
            labelWidth: 130
            from: 0.5
            to: 1.0
            stepSize: 0.05
            value: page.model.opacity
            valueText: page.model.opacityText
            onMoved: value => page.model.setOpacity(Math.round(value * 100) / 100)
        }
        OrviSettingsHelp {
            objectName: "opacityNote"
            text: page.model.opacityNote
        }
    }

    OrviSettingsCard {
        objectName: "screensCard"
        title: "Modo por tela"

        Repeater {
            model: page.model.screens

            Column {
                id: screenRow

                required property int index
                required property string label
                required property int overrideIndex
                required property bool isNotchFallback

                objectName: "screenRow"
                width: parent.width
                spacing: 2

                SettingsPicker {
                    objectName: "screenStylePicker"
                    text: screenRow.label
                    choices: page.model.overrideChoices // qmllint disable unqualified
                    currentIndex: screenRow.overrideIndex
                    onActivated: index => page.model.setScreenOverride(screenRow.index, index)
                }
                OrviSettingsWarning {
                    objectName: "fallbackWarning"
                    visible: screenRow.isNotchFallback
                    text: "Sem recorte de câmera: o Orvi desenha uma barra colada ao centro do topo."
                }
            }
        }
    }

    OrviSettingsCard {
        objectName: "pillCard"
        title: "Pílula: diagnóstico"

        Item {
            width: parent.width
            implicitHeight: refreshButton.implicitHeight

            SettingsPicker {
                objectName: "pillScreenPicker"
                anchors.left: parent.left
                anchors.right: refreshButton.left
                anchors.rightMargin: OrviSettingsStyle.rowSpacing
                anchors.verticalCenter: parent.verticalCenter
                text: "Tela"
                choices: page.model.screenChoices
                currentIndex: page.model.pickedScreenIndex
                onActivated: index => page.model.pickScreen(index)
            }
            SettingsButton {
                id: refreshButton

                objectName: "refreshPillButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Atualizar"
                onClicked: page.model.refreshPillDiagnostics()
            }
        }
        Row {
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                objectName: "recreatePanelsButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Recriar painéis agora"
                onClicked: page.model.recreatePanels()
            }
            SettingsButton {
                objectName: "testPillButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Mostrar pílula de teste por 5 s"
                onClicked: page.model.showTestPill()
            }
            OrviSettingsHelp {
                objectName: "pillMessage"
                width: implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                visible: page.model.pillMessage.length > 0
                text: page.model.pillMessage
            }
        }
        ScrollView {
            objectName: "pillDiagnosticsBox"
            width: parent.width
            height: Math.min(pillText.implicitHeight + 16, 220)
            contentWidth: pillText.implicitWidth
            clip: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOn
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            TextEdit {
                id: pillText

                objectName: "pillDiagnosticText"
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.NoWrap
                text: page.model.pillDiagnosticText.length > 0 ? page.model.pillDiagnosticText
                                                                 : "Clique em Atualizar."
                color: OrviColor.primary
                selectionColor: OrviColor.accent
                font.family: "monospace"
                font.pixelSize: 11
            }
        }
    }

    OrviSettingsCard {
        objectName: "clipboardCard"
        visible: page.model.hasClipboard
        title: "Clipboard: limites e estado"

        SettingsPicker {
            objectName: "itemLimitPicker"
            text: "Tamanho máximo por item"
            choices: page.model.itemLimitChoices
            currentIndex: page.model.itemLimitIndex
            onActivated: index => page.model.setItemLimitIndex(index)
        }
        SettingsPicker {
            objectName: "videoLimitPicker"
            text: "Sem miniatura para vídeos acima de"
            choices: page.model.videoLimitChoices
            currentIndex: page.model.videoLimitIndex
            onActivated: index => page.model.setVideoLimitIndex(index)
        }
        Text {
            objectName: "storageLine"
            width: parent.width
            text: page.model.storageLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: OrviColor.primary
            font.pixelSize: OrviSettingsStyle.captionSize
        }
        Text {
            objectName: "captureLine"
            width: parent.width
            text: page.model.captureLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: OrviColor.primary
            font.pixelSize: OrviSettingsStyle.captionSize
        }
    }

    OrviSettingsCard {
        objectName: "fullGuideCard"
        visible: page.guide !== null
        title: "Permissões: guia completo (com detalhes)"

        Loader {
            width: parent.width
            active: page.guide !== null
            sourceComponent: Component {
                PermissionGuideContent {
                    model: page.guide // qmllint disable unqualified
                    height: Math.max(implicitHeight, 360)
                }
            }
        }
    }
}
