import QtQuick
import Orvi

// The permissions guide's cards: the introduction, one card per grant with the button towards its
// pane, the two notes and what to try when a grant is on but does not work.
Column {
    id: guide

    required property PermissionGuideModel model

    objectName: "permissionGuide"
    width: parent ? parent.width : implicitWidth
    spacing: OrviSettingsStyle.pageSpacing

    component Caption: Text {
        width: parent ? parent.width : implicitWidth
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: OrviColor.primary
        font.pixelSize: OrviSettingsStyle.captionSize
    }

    component SecondaryCaption: Caption {
        color: OrviColor.secondary
    }

    Component.onCompleted: guide.model.pageShown()

    OrviSettingsCard {
        SecondaryCaption {
            objectName: "guideIntro"
            text: "Este guia explica o que cada recurso pede ao sistema e abre o painel certo. Ele não mostra se está liberado (não há monitoramento). Nada é pedido até você usar o recurso."
        }
    }

    Repeater {
        model: guide.model.entries

        OrviSettingsCard {
            id: entryCard

            required property int index
            required property string entryId
            required property string title
            required property string symbol
            required property string usedFor
            required property string whenAsked
            required property string withoutIt
            required property string openTitle
            required property string hint

            objectName: "guideEntry_" + entryId

            Column {
                width: parent.width
                spacing: 6

                Row {
                    spacing: 6

                    OrviSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: entryCard.symbol
                        pointSize: OrviSettingsStyle.headlineSize
                    }
                    Text {
                        text: entryCard.title
                        textFormat: Text.PlainText
                        color: OrviColor.primary
                        font.pixelSize: OrviSettingsStyle.headlineSize
                        font.weight: Font.DemiBold
                    }
                }
                Caption {
                    text: "Usado para:"
                    font.bold: true
                }
                Caption {
                    text: entryCard.usedFor
                }
                Caption {
                    text: entryCard.whenAsked
                }
                SecondaryCaption {
                    text: entryCard.withoutIt
                }
                Row {
                    visible: entryCard.openTitle.length > 0
                    width: parent.width
                    spacing: OrviSettingsStyle.rowSpacing

                    SettingsButton {
                        id: openButton

                        objectName: "openPane_" + entryCard.entryId
                        anchors.verticalCenter: parent.verticalCenter
                        text: entryCard.openTitle
                        onClicked: guide.model.openPane(entryCard.index) // qmllint disable unqualified
                    }
                    SecondaryCaption {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - openButton.width - parent.spacing
                        text: entryCard.hint
                        font.pixelSize: OrviSettingsStyle.captionSize - 1
                    }
                }
            }
        }
    }

    OrviSettingsCard {
        title: "Sem permissão nenhuma"

        SecondaryCaption {
            text: guide.model.noPermissionNote
        }
    }

    OrviSettingsCard {
        title: "Clipboard"

        SecondaryCaption {
            text: guide.model.pasteboardNote
        }
    }

    OrviSettingsCard {
        objectName: "troubleshooting"
        title: "Está ligado, mas não funciona"

        Column {
            width: parent.width
            spacing: 6

            Repeater {
                model: guide.model.steps

                Caption {
                    required property int number
                    required property string line

                    objectName: "step"
                    text: number + ". " + line
                }
            }
        }
        SettingsButton {
            objectName: "relaunchButton"
            text: "Reiniciar o Orvi"
            onClicked: guide.model.relaunch()
        }
        Column {
            visible: guide.model.includesCommands
            width: parent.width
            spacing: 6

            Repeater {
                model: guide.model.commands

                SettingsButton {
                    required property int index
                    required property string title

                    objectName: "copyCommand"
                    text: title
                    onClicked: guide.model.copyCommand(index) // qmllint disable unqualified
                }
            }
            SecondaryCaption {
                objectName: "copiedMessage"
                visible: guide.model.copiedMessage.length > 0
                text: guide.model.copiedMessage
            }
            SecondaryCaption {
                objectName: "commandsNote"
                text: "Os nomes de serviço do tccutil e o efeito neste sistema não foram confirmados (no X11 nenhuma dessas permissões é pedida). Depois de zerar, abra o Orvi de novo e use o recurso para o sistema perguntar outra vez."
                font.pixelSize: OrviSettingsStyle.captionSize - 1
            }
        }
    }
}
