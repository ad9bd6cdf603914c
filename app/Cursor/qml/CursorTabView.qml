import QtQuick
import QtQuick.Controls
import Orvi

// The Cursor usage tab: one face per phase of the model, the notice and the unofficial footer.
Item {
    id: root

    required property CursorModel viewModel

    Column {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Uso do Cursor"
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        // disabled, needsConsent, needsLogin
        Column {
            objectName: "settingsFace"
            visible: root.viewModel.phase === CursorModel.Disabled || root.viewModel.phase === CursorModel.NeedsConsent
                     || root.viewModel.phase === CursorModel.NeedsLogin
            width: parent.width
            spacing: 8

            Text {
                objectName: "headline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: OrviColor.primary
                text: root.viewModel.phase === CursorModel.Disabled ? "Recurso experimental desligado."
                    : root.viewModel.phase === CursorModel.NeedsConsent ? "Falta o seu consentimento."
                    : "Entre no Cursor para ver o uso."
            }
            Text {
                objectName: "caption"
                visible: root.viewModel.phase !== CursorModel.NeedsConsent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: OrviColor.secondary
                text: root.viewModel.phase === CursorModel.Disabled
                    ? "Usa um endereço interno do Cursor e tem risco para a sua conta. Leia o aviso e ative em Ajustes > Avançado."
                    : "O login é feito numa janela do Orvi, em Ajustes > Avançado."
            }
            OrviPillButton {
                objectName: "openSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Abrir Ajustes"
                onClicked: root.viewModel.openSettings()
            }
        }

        Column {
            objectName: "loadingFace"
            visible: root.viewModel.phase === CursorModel.Loading
            width: parent.width
            spacing: 8

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
                width: 24
                height: 24
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Lendo o uso…"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: OrviColor.primary
            }
        }

        Column {
            objectName: "readyFace"
            visible: root.viewModel.phase === CursorModel.Ready
            width: parent.width
            spacing: 8

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 3
                Repeater {
                    model: root.viewModel.usageLines
                    delegate: Text {
                        required property string line
                        objectName: "usageLine"
                        text: line
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: OrviColor.primary
                    }
                }
            }
            Text {
                objectName: "lastRead"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.lastReadText
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: OrviColor.tertiary
            }
            OrviPillButton {
                objectName: "updateButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Atualizar"
                onClicked: root.viewModel.refresh(true)
            }
        }

        Column {
            objectName: "unreadableFace"
            visible: root.viewModel.phase === CursorModel.Unreadable
            width: parent.width
            spacing: 8

            Text {
                objectName: "failureTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.viewModel.failureTitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: OrviColor.warning
            }
            Text {
                objectName: "olderCaption"
                visible: root.viewModel.usageLines.count > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Último valor lido (" + root.viewModel.lastReadText + "):"
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: OrviColor.secondary
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2
                Repeater {
                    model: root.viewModel.usageLines
                    delegate: Text {
                        required property string line
                        objectName: "olderLine"
                        text: line
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: OrviColor.secondary
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                OrviPillButton {
                    objectName: "retryButton"
                    text: "Tentar de novo"
                    onClicked: root.viewModel.refresh(true)
                }
                OrviPillButton {
                    objectName: "loginSettingsButton"
                    visible: root.viewModel.suggestsLogin
                    text: "Abrir Ajustes"
                    onClicked: root.viewModel.openSettings()
                }
            }
        }

        Text {
            objectName: "notice"
            visible: root.viewModel.notice.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.viewModel.notice
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: OrviColor.secondary
        }

        Text {
            objectName: "footer"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Não oficial: formato do endereço não confirmado e pode quebrar a qualquer momento."
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: OrviColor.tertiary
        }
    }
}
