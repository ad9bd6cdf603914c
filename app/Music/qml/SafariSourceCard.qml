import QtQuick
import QtQuick.Templates as T
import Orvi

// The header shown when the primary source is a browser tab: a tile that opens the browser (on
// that tab when the reader knows it), the titles, a state line with the reader's indicator, and
// play/pause and next when the tab takes them.
Item {
    id: card

    required property MediaSourcesModel sources
    required property SafariMediaProvider safari
    // Whether the help card is asked for; the tab owns the flag.
    property bool cardOpen: false
    readonly property mediaSourceRecord source: sources.primary
    readonly property bool playing: source.playbackState === MediaSourcesModel.Playing

    // The tab runs the cover click for this title.
    signal openSourceRequested(string trackTitle)
    signal cardOpenToggled

    objectName: "safariSourceCard"
    implicitHeight: 72

    T.AbstractButton {
        id: cover

        objectName: "safariCoverButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 72
        implicitHeight: 72
        focusPolicy: Qt.NoFocus
        Accessible.name: card.safari.openLabel(card.source.title)
        onClicked: card.openSourceRequested(card.source.title)

        contentItem: CoverTile {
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
            spacing: 6

            Text {
                objectName: "safariCardState"
                anchors.verticalCenter: parent.verticalCenter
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
                anchors.verticalCenter: parent.verticalCenter
                state: card.safari.indicator
                onToggleRequested: card.cardOpenToggled()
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
