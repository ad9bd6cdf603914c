import QtQuick
import Orvi

// The music tab: the cover's tint on the open panel and on the closed pill.
OrviSettingsPage {
    id: page

    required property MusicModel model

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
}
