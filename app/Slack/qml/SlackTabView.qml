import QtQuick
import Orvi

// The Slack tab: the large unread count when the badge reads, otherwise the state with the buttons
// that repair it, the numbered steps and the technical details.
Item {
    id: root

    required property SlackModel viewModel
    readonly property int kind: viewModel.stateKind

    // count
    Column {
        objectName: "countFace"
        visible: root.kind === SlackModel.Count
        anchors.centerIn: parent
        spacing: 4

        Text {
            objectName: "bigNumber"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel.countText
            textFormat: Text.PlainText
            font.pixelSize: 54
            font.bold: true
            color: OrviColor.primary
        }
        Text {
            objectName: "countMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel.message
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: OrviColor.secondary
        }
    }

    // every other state, centred in the tab while it fits and scrolled when it does not
    Flickable {
        id: scroller
        visible: root.kind !== SlackModel.Count
        anchors.fill: parent
        contentHeight: Math.max(body.height, height)
        clip: true

        Column {
            id: body
            objectName: "stateBody"
            y: Math.max(0, (scroller.height - height) / 2)
            width: parent.width
            spacing: 8

            Text {
                objectName: "dot"
                visible: root.kind === SlackModel.Dot
                anchors.horizontalCenter: parent.horizontalCenter
                text: "•"
                textFormat: Text.PlainText
                font.pixelSize: 54
                font.bold: true
                color: OrviColor.primary
            }
            Text {
                objectName: "dotMessage"
                visible: root.kind === SlackModel.Dot
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.viewModel.message
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: OrviColor.secondary
            }

            EmptyStateView {
                objectName: "emptyState"
                visible: root.kind !== SlackModel.Dot
                width: parent.width
                height: implicitHeight
                symbol: root.kind === SlackModel.NeedsAccessibility ? "hand.raised" : "bubble.left.and.bubble.right"
                title: root.viewModel.title
                detail: root.viewModel.detail
                actionTitle: root.kind === SlackModel.NeedsAccessibility ? "Liberar Acessibilidade"
                    : root.kind === SlackModel.SlackNotRunning ? "Abrir o Slack" : "Verificar agora"
                action: function () {
                    if (root.kind === SlackModel.NeedsAccessibility)
                        root.viewModel.requestAccessibility();
                    else if (root.kind === SlackModel.SlackNotRunning)
                        root.viewModel.openSlack();
                    else
                        root.viewModel.refresh(false);
                }
            }

            Row {
                visible: root.kind === SlackModel.NeedsAccessibility
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                OrviPillButton {
                    objectName: "checkAgainButton"
                    text: "Já liberei: verificar"
                    onClicked: root.viewModel.refresh(true)
                }
                OrviPillButton {
                    objectName: "restartButton"
                    visible: root.viewModel.offersRestart
                    text: "Reiniciar o Orvi"
                    onClicked: root.viewModel.restartOrvi()
                }
            }

            SlackDisclosure {
                objectName: "howToFix"
                visible: root.kind !== SlackModel.SlackNotRunning && root.viewModel.steps.count > 0
                width: parent.width
                title: "Como resolver"
                lines: root.viewModel.steps
                SlackButtonsRow {
                    OrviPillButton {
                        text: "Abrir Notificações do macOS"
                        onClicked: root.viewModel.openNotificationSettings()
                    }
                    OrviPillButton {
                        text: "Abrir o Slack"
                        onClicked: root.viewModel.openSlack()
                    }
                }
            }

            SlackDisclosure {
                objectName: "technicalDetails"
                visible: root.kind !== SlackModel.SlackNotRunning && root.viewModel.summary.count > 0
                width: parent.width
                title: "Detalhes técnicos"
                lines: root.viewModel.summary
                SlackButtonsRow {
                    OrviPillButton {
                        objectName: "copyButton"
                        text: "Copiar passo a passo"
                        onClicked: root.viewModel.copyStepByStep()
                    }
                }
            }

            Text {
                objectName: "guidance"
                visible: root.kind === SlackModel.NeedsAccessibility && root.viewModel.guidance.length > 0
                x: 12
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.viewModel.guidance
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: OrviColor.tertiary
            }
        }
    }
}
