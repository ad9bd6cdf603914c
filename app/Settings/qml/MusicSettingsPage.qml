import QtQuick
import Orvi

// The music tab: the cover's tint on the open panel and on the closed pill, and the synced lyrics:
// whether they are looked up and shown, and their timing.
OrviSettingsPage {
    id: page

    required property MusicModel model
    required property LyricsSettingsModel lyrics

    objectName: "musicPage"

    OrviSettingsCard {
        title: "Cor da capa"

        OrviSettingsAnchor {
            option: SettingsOption.CoverTintPanel

            SettingsSwitch {
                objectName: "tintPanelSwitch"
                text: "Cor da capa no painel"
                checked: page.model.coverTintPanelEnabled
                onToggled: on => page.model.coverTintPanelEnabled = on
            }
        }
        OrviSettingsAnchor {
            option: SettingsOption.CoverTintPill

            SettingsSwitch {
                objectName: "tintPillSwitch"
                text: "Cor da capa na pílula"
                checked: page.model.coverTintPillEnabled
                onToggled: on => page.model.coverTintPillEnabled = on
            }
        }
        OrviSettingsHelp {
            text: "Um tom suave da cor da capa no fundo."
        }
    }

    OrviSettingsCard {
        objectName: "lyricsCard"
        title: "Letra"

        OrviSettingsAnchor {
            option: SettingsOption.Lyrics

            SettingsSwitch {
                objectName: "lyricsSwitch"
                text: "Mostrar letra da música"
                checked: page.lyrics.enabled
                onToggled: on => page.lyrics.enabled = on
            }
        }
        OrviSettingsHelp {
            text: "Busca a letra pelo nome da música, sem conta nem login."
        }
        OrviSettingsAnchor {
            option: SettingsOption.LyricsSync

            SettingsStepper {
                objectName: "lyricsSyncStepper"
                text: page.lyrics.offsetTitle
                canDecrease: page.lyrics.canDecrease
                canIncrease: page.lyrics.canIncrease
                onDecreased: page.lyrics.decrease()
                onIncreased: page.lyrics.increase()
            }
        }
        Row {
            width: parent ? parent.width : implicitWidth
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                id: resetButton

                objectName: "lyricsSyncReset"
                anchors.verticalCenter: parent.verticalCenter
                text: "Zerar"
                enabled: page.lyrics.canReset
                onClicked: page.lyrics.reset()
            }
            OrviSettingsHelp {
                objectName: "lyricsSyncExplanation"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - resetButton.width - parent.spacing
                text: page.lyrics.offsetExplanation
            }
        }
    }
}
