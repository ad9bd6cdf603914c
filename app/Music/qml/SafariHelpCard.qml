import QtQuick
import QtQuick.Templates as T
import Orvi

// The tab reader's help: its one-line diagnosis, the buttons that fix the usual causes and the
// steps on request. Draws nothing when the reader has nothing to say to the Music tab.
Item {
    id: card

    required property SafariMediaProvider safari
    // Whether the tab asks for the card; it still draws nothing while the reader has nothing to say.
    property bool shown: true
    property bool reduceMotion: false
    property bool showSteps: false
    readonly property bool drawn: shown && safari.musicTabBannerText.length > 0
    readonly property color amber: Qt.rgba(1, 0.72, 0.2, 1)

    signal closeRequested

    component LinkButton: T.AbstractButton {
        id: link

        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Accessible.name: text

        Text {
            id: label

            text: link.text
            textFormat: Text.PlainText
            font.family: OrviFont.family
            font.pixelSize: 11
            font.underline: link.hovered
            color: OrviColor.secondary
        }
    }

    objectName: "safariHelpCard"
    visible: drawn || fade.running
    opacity: drawn ? 1 : 0
    implicitHeight: visible ? content.implicitHeight + 20 : 0

    Behavior on opacity {
        enabled: !card.reduceMotion

        NumberAnimation {
            id: fade

            duration: 180
            easing.type: Easing.OutQuad
        }
    }

    // Esc in the panel closes the card first, as its close button does.
    DismissibleLayer {
        open: card.drawn
        onDismissRequested: card.closeRequested()
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: OrviColor.fill
    }
    Column {
        id: content

        x: 10
        y: 10
        width: card.width - 20
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(banner.implicitHeight, close.implicitHeight)

            Text {
                id: banner

                objectName: "safariBanner"
                anchors.left: parent.left
                anchors.right: close.left
                anchors.rightMargin: 8
                text: card.safari.musicTabBannerText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: OrviFont.family
                font.pixelSize: 11
                color: card.safari.bannerNeedsAction ? card.amber : OrviColor.secondary
            }
            T.AbstractButton {
                id: close

                objectName: "safariHelpClose"
                anchors.right: parent.right
                anchors.top: parent.top
                focusPolicy: Qt.NoFocus
                implicitWidth: 14
                implicitHeight: 14
                Accessible.name: "Fechar o aviso do Safari"
                onClicked: card.closeRequested()

                OrviSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    pointSize: 10
                    color: OrviColor.tertiary
                }
            }
        }
        Row {
            spacing: 12

            LinkButton {
                objectName: "safariAllow"
                visible: card.safari.canRequestAutomation
                text: "Permitir Safari"
                onClicked: card.safari.requestAutomationFromView()
            }
            LinkButton {
                objectName: "safariAutomationPane"
                visible: card.safari.showsAutomationPaneButton
                text: "Abrir Ajustes de Automação"
                Accessible.name: "Abrir os ajustes do computador, Privacidade e Segurança, Automação"
                onClicked: card.safari.openAutomationSettings()
            }
            LinkButton {
                objectName: "safariCopyCommand"
                visible: card.safari.showsResetCommand
                text: "Copiar comando"
                Accessible.name: "Copiar o comando tccutil para zerar a Automação do Orvi"
                onClicked: card.safari.copyResetCommand()
            }
            LinkButton {
                objectName: "safariSteps"
                text: card.showSteps ? "Esconder passos" : "Como resolver"
                onClicked: card.showSteps = !card.showSteps
            }
        }
        Column {
            objectName: "safariStepList"
            width: parent.width
            spacing: 2
            visible: card.showSteps

            Repeater {
                model: card.safari.problemSteps

                Text {
                    required property string line

                    // The delegate outlives its column for a moment when the card goes away.
                    width: parent ? parent.width : 0
                    text: line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: OrviFont.family
                    font.pixelSize: 11
                    color: OrviColor.secondary
                }
            }
            Text {
                objectName: "safariFullSteps"
                width: parent.width
                text: "Passo a passo completo: " + card.safari.setupStepsText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }
        }
    }
}
