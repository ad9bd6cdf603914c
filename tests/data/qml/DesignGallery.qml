import QtQuick
import Orvi

// A small gallery of the design system on a panel-like surface, for the view tests and the
// screenshot they keep.
Item {
    width: 640
    height: 340

    Rectangle {
        anchors.fill: parent
        color: "#3b4a5c" // a desktop behind the panel
    }

    OrviSurface {
        id: panel

        objectName: "panel"
        anchors.fill: parent
        anchors.margins: 10
        radius: 22
        expanded: true
        rendering: OrviEnvironment.Solid
        blackOpacity: 0.92
        topBand: 24

        Row {
            id: tabs

            x: 16
            y: 14
            spacing: 4

            TabChip {
                objectName: "homeChip"
                title: "Início"
                symbol: "house.fill"
                isSelected: true
            }
            TabChip {
                objectName: "musicChip"
                title: "Música"
                symbol: "music.note"
            }
            TabChip {
                objectName: "clipboardChip"
                title: "Clipboard com um título longo"
                symbol: "doc.on.clipboard"
            }
        }

        OrviIconButton {
            objectName: "settingsButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 12
            size: 30
            symbol: "gearshape"
            symbolColor: OrviColor.secondary
        }

        Rectangle {
            x: 16
            y: 52
            width: parent.width - 32
            height: 1
            color: OrviColor.hairline
        }

        EmptyStateView {
            objectName: "empty"
            x: 16
            y: 60
            width: 250
            height: 200
            symbol: "tray"
            title: "Nada copiado ainda"
            detail: "Copie algo (Ctrl+C) e vai aparecer aqui. Um texto longo quebra em várias linhas centradas."
            actionTitle: "Abrir Ajustes"
            action: function () { panel.actions += 1 }
        }

        property int actions: 0

        Column {
            x: 300
            y: 70
            spacing: 10

            Row {
                spacing: 8
                OrviPillButton {
                    objectName: "pill"
                    text: "Entrar <b>agora</b>"
                }
                OrviPillButton {
                    text: "Tentar de novo"
                }
            }

            Row {
                spacing: 6
                Repeater {
                    model: ["play.fill", "pause.fill", "forward.fill", "backward.fill", "trash", "link", "magnifyingglass"]
                    OrviIconButton {
                        size: 24
                        symbol: modelData
                    }
                }
            }

            Item {
                width: 300
                height: 30

                HoverHighlight {
                    objectName: "row"
                    anchors.fill: parent
                    cornerRadius: 8
                }
                Row {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    OrviSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "note.text"
                        pointSize: 12
                        color: OrviColor.secondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Uma linha da lista"
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: OrviColor.primary
                    }
                }
            }

            OrviSurface {
                objectName: "material"
                width: 300
                height: 70
                radius: 14
                expanded: true
                rendering: OrviEnvironment.Material

                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    OrviSelectorCapsule {
                        objectName: "capsule"
                        width: 70
                        height: 26
                    }
                    Repeater {
                        model: ["cup.and.saucer.fill", "exclamationmark.triangle.fill", "safari", "waveform"]
                        OrviSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData
                            pointSize: 14
                            color: index == 1 ? "#ffb340" : OrviColor.primary
                        }
                    }
                }
            }
        }

        Row {
            x: 300
            y: 250
            spacing: 10
            Image {
                source: "qrc:/qt/qml/Orvi/Support/resources/tolpa-fone.png"
                width: 45
                height: 48
                smooth: true
            }
            Image {
                source: "qrc:/qt/qml/Orvi/Support/resources/tolpa-olhando.png"
                width: 45
                height: 48
                smooth: true
            }
        }
    }
}
