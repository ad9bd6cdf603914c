import QtQuick
import Orvi

// The header shown when the primary source is a browser tab: a tile that opens the browser (on
// that tab when the reader knows it), the titles, a state line with the reader's indicator, and
// play/pause and next when the tab takes them.
Item {
    id: card

    required property MediaSourcesModel sources
    required property SafariMediaProvider safari
    // A MusicTabModel.Indicator, worked out by the tab.
    required property int indicator
    property bool reduceMotion: false
    readonly property mediaSourceRecord source: sources.primary
    readonly property bool playing: source.playbackState === MediaSourcesModel.Playing

    // The tab runs the cover click for this title.
    signal openSourceRequested(string trackTitle)
    signal indicatorToggled

    objectName: "safariSourceCard"
    implicitHeight: 72

    MusicCoverOpenButton {
        id: cover

        objectName: "safariCoverButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 72
        label: card.safari.openLabel(card.source.title)
        reduceMotion: card.reduceMotion
        onClicked: card.openSourceRequested(card.source.title)

        CoverTile {
            size: 72
            hue: card.source.tileHue
        }
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: controls.visible ? controls.left : parent.right
        anchors.rightMargin: controls.visible ? 12 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "safariCardTitle"
            width: parent.width
            text: card.source.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: OrviFont.family
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }
        Text {
            objectName: "safariCardSubtitle"
            width: parent.width
            text: card.source.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: OrviFont.family
            font.pixelSize: 12
            color: OrviColor.secondary
        }
        Row {
            width: parent.width
            spacing: 6

            Text {
                objectName: "safariCardState"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - indicatorButton.width - 6)
                text: (card.playing ? "Tocando"
                                    : card.source.playbackState === MediaSourcesModel.Paused ? "Pausado"
                                                                                              : "Estado desconhecido")
                      + " · " + card.source.originName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }
            SafariIndicatorButton {
                id: indicatorButton

                anchors.verticalCenter: parent.verticalCenter
                indicatorState: card.indicator
                onToggleRequested: card.indicatorToggled()
            }
        }
    }
    Row {
        id: controls

        objectName: "safariCardControls"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        visible: card.source.canTogglePlayback

        PlayPauseButton {
            objectName: "safariPlayPause"
            anchors.verticalCenter: parent.verticalCenter
            diameter: 34
            isPlaying: card.playing
            Accessible.name: card.playing ? "Pausar" : "Tocar"
            onClicked: card.sources.perform(MediaSourcesModel.TogglePlayPause, card.source.sourceId)
        }
        OrviIconButton {
            objectName: "safariNext"
            anchors.verticalCenter: parent.verticalCenter
            visible: card.source.canNext
            size: 28
            pointSize: 12
            symbol: "forward.fill"
            Accessible.name: "Próxima"
            onClicked: card.sources.perform(MediaSourcesModel.Next, card.source.sourceId)
        }
    }
}
