import QtQuick
import QtQuick.Layouts
import Orvi

// The music card: cover, title and artist of what plays, and the transport buttons. A press on the
// card that moves less than 10 points opens the Music tab; a button that has no command on the
// featured source is off.
Item {
    id: card

    required property HomeMusicCard music
    property bool reduceMotion: false
    readonly property bool hovering: hover.hovered
    readonly property bool pressed: press.pressed

    objectName: "musicCard"
    implicitHeight: 72
    scale: pressed && !reduceMotion ? 0.98 : 1
    Accessible.role: Accessible.Grouping
    Accessible.name: music.title
    Accessible.onPressAction: music.openMusicTab()

    Behavior on scale {
        enabled: !card.reduceMotion

        NumberAnimation {
            duration: 120
            easing.type: Easing.OutQuad
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: OrviColor.fill

        Rectangle {
            objectName: "musicPressHighlight"
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(1, 1, 1, card.pressed ? 0.08 : card.hovering ? 0.04 : 0)
        }
    }

    HoverHandler {
        id: hover
    }

    MouseArea {
        id: press

        property point start

        objectName: "musicPressArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => start = Qt.point(mouse.x, mouse.y)
        onReleased: mouse => {
            const dx = mouse.x - start.x
            const dy = mouse.y - start.y
            if (dx * dx + dy * dy < 100)
                card.music.openMusicTab()
        }
    }

    // Previous or next: off at 0.4 when the featured source takes no such command, and then, with a
    // track playing, the pointer on it says why.
    component SkipButton: Item {
        id: skip

        property string buttonName
        property string symbol
        property string label
        property bool available
        // Whether a track plays: with none, every control is off and nothing needs saying.
        property bool hasTrack

        signal clicked

        implicitWidth: 28
        implicitHeight: 28

        OrviIconButton {
            objectName: skip.buttonName
            anchors.fill: parent
            size: 28
            pointSize: 12
            symbol: skip.symbol
            enabled: skip.available
            opacity: enabled ? 1 : 0.4
            Accessible.name: skip.label
            onClicked: skip.clicked()
        }

        HoverHandler {
            id: skipHover
        }

        OrviToolTip {
            objectName: skip.buttonName + "UnavailableTip"
            visible: skip.hasTrack && !skip.available && skipHover.hovered
            text: "Pular faixa indisponível neste player"
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        CoverView {
            objectName: "musicCover"
            Layout.alignment: Qt.AlignVCenter
            size: 52
            boxWidth: card.music.coverWidth
            boxHeight: card.music.coverHeight
            // Qt 6.4's linter has no type for QImage, which QML passes through as it is.
            artwork: card.music.artwork // qmllint disable type
            hasArtwork: card.music.hasArtwork
            hue: card.music.tileHue
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "musicTitle"
                Layout.fillWidth: true
                text: card.music.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: card.music.hasTrack ? OrviColor.primary : OrviColor.tertiary
            }

            Text {
                objectName: "musicArtist"
                Layout.fillWidth: true
                visible: card.music.hasTrack && card.music.artist.length > 0
                text: card.music.artist
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: OrviFont.family
                font.pixelSize: 12
                color: OrviColor.secondary
            }
        }

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: controls.implicitWidth
            implicitHeight: controls.implicitHeight

            // A dimmed control takes no click, which would reach the card under it and open the
            // Music tab: here it does nothing but say why it is off.
            MouseArea {
                objectName: "controlsClickStop"
                anchors.fill: parent
            }

            RowLayout {
                id: controls

                anchors.fill: parent
                spacing: 10

                SkipButton {
                    buttonName: "previousButton"
                    symbol: "backward.fill"
                    label: "Anterior"
                    available: card.music.canPrevious
                    hasTrack: card.music.hasTrack
                    onClicked: card.music.previous()
                }

                PlayPauseButton {
                    objectName: "playPauseButton"
                    diameter: 34
                    isPlaying: card.music.isPlaying
                    enabled: card.music.canPlayPause
                    opacity: enabled ? 1 : 0.4
                    Accessible.name: card.music.isPlaying ? "Pausar" : "Tocar"
                    onClicked: card.music.playPause()
                }

                SkipButton {
                    buttonName: "nextButton"
                    symbol: "forward.fill"
                    label: "Próxima"
                    available: card.music.canNext
                    hasTrack: card.music.hasTrack
                    onClicked: card.music.next()
                }
            }
        }
    }
}
