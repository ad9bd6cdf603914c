pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Orvi

// "Outras fontes": every source after the primary one, a click on a row pins it, its side button
// plays or pauses it; then the notice of the last command (or of the tab reader) and the note on
// the system source. Ordering, pins and routing belong to the model.
Column {
    id: strip

    required property MediaSourcesModel sources

    objectName: "mediaSourceStrip"
    spacing: 4

    component SourceRow: Item {
        id: row

        required property MediaSourcesModel sources
        required property string sourceId
        required property int kind
        required property string title
        required property string subtitle
        required property string originName
        required property int playbackState
        required property bool canTogglePlayback
        required property bool showsArtwork
        readonly property bool playing: playbackState === MediaSourcesModel.Playing
        readonly property string stateWord: playing ? "tocando"
                                                    : playbackState === MediaSourcesModel.Paused ? "pausado"
                                                                                                  : "estado desconhecido"

        objectName: "sourceRow_" + sourceId
        height: 34

        Rectangle {
            objectName: "sourceRowHover"
            anchors.fill: main
            radius: 8
            color: main.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        }
        Item {
            id: picture

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30

            Rectangle {
                anchors.fill: parent
                radius: 7
                color: Qt.rgba(1, 1, 1, 0.1)
                visible: !row.showsArtwork

                OrviSymbol {
                    objectName: "kindSymbol"
                    anchors.centerIn: parent
                    pointSize: 13
                    color: Qt.rgba(1, 1, 1, 0.85)
                    name: row.kind === MediaSourcesModel.Spotify ? "music.note"
                          : row.kind === MediaSourcesModel.Music ? "music.quarternote.3"
                          : row.kind === MediaSourcesModel.SafariTab ? "safari"
                          : row.kind === MediaSourcesModel.SystemNowPlaying ? "dot.radiowaves.left.and.right"
                          : "waveform"
                }
            }
            OrviImage {
                objectName: "rowArtwork"
                anchors.fill: parent
                radius: 7
                visible: row.showsArtwork
                image: row.sources.artwork // qmllint disable type
            }
        }
        Column {
            anchors.left: picture.right
            anchors.leftMargin: 8
            anchors.right: glyph.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                objectName: "rowTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 13
                color: OrviColor.primary
            }
            Text {
                objectName: "rowOrigin"
                width: parent.width
                text: row.subtitle.length > 0 ? row.originName + " · " + row.subtitle : row.originName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }
        }
        OrviSymbol {
            id: glyph

            objectName: "stateGlyph"
            anchors.right: main.right
            anchors.verticalCenter: parent.verticalCenter
            pointSize: 11
            visible: row.playbackState !== MediaSourcesModel.Paused
            name: row.playing ? "waveform" : "questionmark.circle"
            color: row.playing ? OrviColor.secondary : OrviColor.tertiary
        }
        // The whole row up to the side button takes the click that makes the source the primary one.
        T.AbstractButton {
            id: main

            objectName: "sourceRowMain"
            anchors.left: parent.left
            anchors.right: toggle.visible ? toggle.left : parent.right
            anchors.rightMargin: toggle.visible ? 8 : 0
            height: parent.height
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            Accessible.name: row.originName + ": " + row.title + ", " + row.stateWord
                             + ". Tocar para tornar principal."
            onClicked: row.sources.promote(row.sourceId)
        }
        OrviIconButton {
            id: toggle

            objectName: "sourceRowToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.canTogglePlayback
            size: 28
            pointSize: 12
            symbol: row.playing ? "pause.fill" : "play.fill"
            Accessible.name: (row.playing ? "Pausar " : "Tocar ") + row.originName
            onClicked: row.sources.perform(MediaSourcesModel.TogglePlayPause, row.sourceId)
        }
    }

    Item {
        objectName: "othersHeader"
        width: strip.width
        height: 20
        visible: strip.sources.hasOthers || strip.sources.isPinned

        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "Outras fontes"
            textFormat: Text.PlainText
            font.family: OrviFont.family
            font.pixelSize: 11
            color: OrviColor.tertiary
        }
        T.AbstractButton {
            id: unpin

            objectName: "unpinButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: strip.sources.isPinned
            focusPolicy: Qt.NoFocus
            implicitWidth: unpinRow.implicitWidth
            implicitHeight: unpinRow.implicitHeight
            Accessible.name: "Soltar a fonte fixada"
            onClicked: strip.sources.unpin()

            Row {
                id: unpinRow

                spacing: 4

                OrviSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "pin.slash"
                    pointSize: 11
                    color: OrviColor.secondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Soltar fixação"
                    textFormat: Text.PlainText
                    font.family: OrviFont.family
                    font.pixelSize: 11
                    color: OrviColor.secondary
                }
            }
        }
    }
    Repeater {
        objectName: "sourceRows"
        model: strip.sources.others

        SourceRow {
            width: strip.width
            sources: strip.sources
        }
    }
    Row {
        objectName: "stripNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        visible: strip.sources.notice.length > 0

        OrviSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.triangle.fill"
            pointSize: 11
            color: OrviColor.warning
        }
        Text {
            objectName: "stripNoticeText"
            width: Math.min(implicitWidth, strip.width - 20)
            text: strip.sources.notice
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: OrviFont.family
            font.pixelSize: 11
            color: OrviColor.warning
        }
    }
    Text {
        objectName: "systemSourceNote"
        width: strip.width
        visible: strip.sources.systemNote.length > 0
        text: strip.sources.systemNote
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: OrviFont.family
        font.pixelSize: 11
        color: OrviColor.tertiary
    }
}
