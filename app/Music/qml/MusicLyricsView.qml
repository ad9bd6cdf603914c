import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Orvi

// The lyrics area: the sung line with the one before and the one after, following the clock; or
// unsynced text to scroll; or one line saying why there are none.
Item {
    id: lyrics

    required property MusicTabModel tab
    property bool reduceMotion: false
    readonly property int state: tab.lyrics

    // Synced: three lines; a new sung line fades (and, with motion, shrinks a little) in.
    ColumnLayout {
        objectName: "syncedLyrics"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: lyrics.state === MusicTabModel.Synced
        spacing: 8

        Text {
            objectName: "previousLine"
            Layout.fillWidth: true
            text: lyrics.tab.previousLine
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: OrviFont.family
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.28)
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(56, current.implicitHeight)

            Text {
                id: current

                objectName: "currentLine"
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                text: lyrics.tab.currentLine
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 17
                font.family: OrviFont.family
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: OrviColor.primary
                onTextChanged: change.restart()

                SequentialAnimation {
                    id: change

                    ParallelAnimation {
                        NumberAnimation {
                            target: current
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: lyrics.reduceMotion ? 80 : 280
                            easing.type: lyrics.reduceMotion ? Easing.OutQuad : Easing.InOutQuad
                        }
                        NumberAnimation {
                            target: current
                            property: "scale"
                            from: lyrics.reduceMotion ? 1 : 0.96
                            to: 1
                            duration: lyrics.reduceMotion ? 80 : 280
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
            }
        }

        Text {
            objectName: "nextLine"
            Layout.fillWidth: true
            text: lyrics.tab.nextLine
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: OrviFont.family
            font.pixelSize: 13
            color: OrviColor.secondary
        }
    }

    ColumnLayout {
        objectName: "plainLyrics"
        anchors.fill: parent
        visible: lyrics.state === MusicTabModel.Plain
        spacing: 4

        Text {
            objectName: "plainNote"
            Layout.fillWidth: true
            text: "Letra sem sincronia (só texto, sem acompanhar a música)"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: OrviFont.family
            font.pixelSize: 11
            color: OrviColor.tertiary
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            contentWidth: availableWidth

            Text {
                objectName: "plainText"
                width: parent.width
                text: lyrics.state === MusicTabModel.Plain ? lyrics.tab.lyricsText : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: OrviFont.family
                font.pixelSize: 13
                color: OrviColor.secondary
            }
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: lyrics.state === MusicTabModel.Failed
        spacing: 4

        Text {
            objectName: "lyricsFailure"
            Layout.fillWidth: true
            text: lyrics.state === MusicTabModel.Failed ? lyrics.tab.lyricsText : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: OrviFont.family
            font.pixelSize: 11
            color: OrviColor.tertiary
        }

        OrviPillButton {
            objectName: "lyricsRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Tentar de novo"
            onClicked: lyrics.tab.music.retryLyrics()
        }
    }

    Text {
        objectName: "lyricsStatus"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        text: {
            switch (lyrics.state) {
            case MusicTabModel.Waiting:
                return "Sem faixa para buscar a letra."
            case MusicTabModel.Loading:
                return "Buscando letra…"
            case MusicTabModel.Instrumental:
                return "Faixa instrumental."
            case MusicTabModel.NotFound:
                return "Letra não encontrada no LRCLIB."
            default:
                return ""
            }
        }
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: OrviFont.family
        font.pixelSize: 11
        color: lyrics.state === MusicTabModel.NotFound ? OrviColor.secondary : OrviColor.tertiary
    }
}
