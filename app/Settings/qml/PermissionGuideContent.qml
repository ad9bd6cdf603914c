import QtQuick
import Orvi

// The permissions guide's cards: the introduction, one card per service Orvi needs from the desktop
// with its state now and how to fix it, the two notes, and what to do when something still fails.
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
            text: guide.model.introduction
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
            required property string withoutIt
            required property int status
            required property string stateText
            required property string fixText
            required property string command
            required property string checkedBy

            readonly property color stateColor: status === PermissionGuideEntriesModel.Ready
                                                ? OrviColor.success
                                                : status === PermissionGuideEntriesModel.Limited
                                                  ? OrviColor.warning
                                                  : status === PermissionGuideEntriesModel.Missing
                                                    ? OrviColor.failure : OrviColor.secondary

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
                Row {
                    width: parent.width
                    spacing: 6

                    Rectangle {
                        objectName: "stateDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: entryCard.stateColor
                    }
                    Caption {
                        objectName: "stateText"
                        width: parent.width - 14
                        text: entryCard.stateText
                        font.bold: true
                    }
                }
                Caption {
                    text: "Usado para:"
                    font.bold: true
                }
                Caption {
                    text: entryCard.usedFor
                }
                SecondaryCaption {
                    text: entryCard.withoutIt
                }
                Caption {
                    objectName: "fixText"
                    visible: entryCard.fixText.length > 0
                    text: entryCard.fixText
                }
                Row {
                    visible: entryCard.command.length > 0
                    width: parent.width
                    spacing: OrviSettingsStyle.rowSpacing

                    SettingsButton {
                        id: copyButton

                        objectName: "copyCommand_" + entryCard.entryId
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Copiar comando"
                        onClicked: guide.model.copyCommand(entryCard.index) // qmllint disable unqualified
                    }
                    Text {
                        objectName: "command"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - copyButton.width - parent.spacing
                        text: entryCard.command
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: OrviColor.secondary
                        font.family: "monospace"
                        font.pixelSize: OrviSettingsStyle.captionSize
                    }
                }
                SecondaryCaption {
                    objectName: "copiedMessage"
                    visible: guide.model.copiedRow === entryCard.index // qmllint disable unqualified
                    text: guide.model.copiedMessage // qmllint disable unqualified
                }
                SecondaryCaption {
                    objectName: "checkedBy"
                    visible: guide.model.includesDetails // qmllint disable unqualified
                    text: entryCard.checkedBy
                    font.pixelSize: OrviSettingsStyle.captionSize - 1
                }
            }
        }
    }

    OrviSettingsCard {
        title: "Permissões"

        SecondaryCaption {
            objectName: "permissionsNote"
            text: guide.model.permissionsNote
        }
    }

    OrviSettingsCard {
        title: "Clipboard"

        SecondaryCaption {
            text: guide.model.clipboardNote
        }
    }

    OrviSettingsCard {
        objectName: "troubleshooting"
        title: "Ainda não funciona"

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
        Row {
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                objectName: "refreshButton"
                text: guide.model.checking ? "Verificando…" : "Verificar de novo"
                enabled: !guide.model.checking
                onClicked: guide.model.refresh()
            }
            SettingsButton {
                objectName: "relaunchButton"
                text: "Reiniciar o Orvi"
                onClicked: guide.model.relaunch()
            }
        }
    }
}
