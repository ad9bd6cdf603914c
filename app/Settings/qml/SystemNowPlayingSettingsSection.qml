import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The system Now Playing card: always on, the adapter stream's state, a one-shot test and, for a
// stream that fell or gave up, a fresh start; the source's notice and, on request, its details.
OrviSettingsCard {
    id: section

    required property SystemNowPlayingSectionModel model
    property bool showsDetails: true
    readonly property SystemNowPlayingProvider provider: model.provider
    readonly property bool failed: provider.statusKind === SystemNowPlayingProvider.Retrying
                                   || provider.statusKind === SystemNowPlayingProvider.GaveUp

    objectName: "systemNowPlayingSection"
    title: "Now Playing do sistema"

    Text {
        objectName: "systemIntro"
        width: parent.width
        text: section.model.introduction
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: OrviSettingsStyle.captionSize
        color: OrviColor.secondary
    }
    Text {
        objectName: "systemOffText"
        width: parent.width
        visible: !section.provider.enabled
        text: "Desligado: o Orvi não roda o helper. O Spotify continua funcionando."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: OrviSettingsStyle.captionSize
        color: OrviColor.secondary
    }
    Column {
        objectName: "systemOnPart"
        width: parent.width
        spacing: OrviSettingsStyle.boxSpacing
        visible: section.provider.enabled

        Text {
            objectName: "systemStatus"
            width: parent.width
            text: "Estado: " + section.provider.statusLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: OrviSettingsStyle.captionSize
            color: OrviColor.primary
        }
        Row {
            spacing: 8

            SettingsButton {
                objectName: "systemTestButton"
                text: "Testar Now Playing"
                enabled: !section.provider.testing
                onClicked: section.provider.runTest()
            }
            BusyIndicator {
                objectName: "systemTestProgress"
                anchors.verticalCenter: parent.verticalCenter
                visible: section.provider.testing
                running: visible
                implicitWidth: 18
                implicitHeight: 18
            }
            SettingsButton {
                objectName: "systemRetryButton"
                visible: section.failed
                text: "Tentar de novo"
                onClicked: section.provider.restart()
            }
        }
        Text {
            width: parent.width
            text: "Para um teste útil, deixe um vídeo ou música tocando num player ou navegador antes de clicar. Com nada tocando, o teste dá vazio por natureza."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: OrviSettingsStyle.captionSize
            color: OrviColor.secondary
        }
        TextEdit {
            objectName: "systemTestSummary"
            width: parent.width
            visible: section.provider.testSummary.length > 0
            text: section.provider.testSummary
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.pixelSize: OrviSettingsStyle.captionSize
            color: OrviColor.primary
            selectionColor: OrviColor.accent
        }
        Text {
            objectName: "systemNotice"
            width: parent.width
            visible: section.model.notice.length > 0
            text: section.model.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: OrviSettingsStyle.captionSize
            color: OrviColor.secondary
        }
        // One selectable text, so that the lines are copied together in their order.
        TextEdit {
            objectName: "systemDetails"
            width: parent.width
            visible: section.showsDetails
            text: section.model.detailsText
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: OrviFont.monoFamily
            font.pixelSize: 11
            color: OrviColor.secondary
            selectionColor: OrviColor.accent
        }
    }
}
