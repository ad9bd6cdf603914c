import QtQuick
import Orvi

// The general tab: the pill and panel, split screen, the panel shortcut, the login item, the look,
// the sections other areas add here, updates, and the footer.
OrviSettingsPage {
    id: page

    required property GeneralSettingsModel model
    required property SettingsViewModel settings

    objectName: "generalPage"

    OrviSettingsCard {
        title: "Pílula e painel"

        OrviSettingsAnchor {
            option: SettingsOption.ShellMode

            SettingsPicker {
                objectName: "styleModePicker"
                text: "Modo"
                choices: page.model.styleModes
                currentIndex: page.model.styleModeIndex
                onActivated: index => page.model.styleModeIndex = index
            }
        }
        OrviSettingsAnchor {
            option: SettingsOption.OpenTrigger

            SettingsPicker {
                objectName: "triggerPicker"
                text: "Abrir o painel"
                choices: page.model.triggers
                currentIndex: page.model.triggerIndex
                onActivated: index => page.model.triggerIndex = index
            }
        }
        OrviSettingsAnchor {
            option: SettingsOption.DisplayTarget

            SettingsPicker {
                objectName: "displayPicker"
                text: "Mostrar em"
                choices: page.model.displays
                currentIndex: page.model.displayIndex
                onActivated: index => page.model.displayIndex = index
            }
        }
        OrviSettingsHelp {
            objectName: "displayCaption"
            text: page.model.displayCaption
            maximumLineCount: 3
            wrapMode: Text.Wrap
        }
        OrviSettingsAnchor {
            option: SettingsOption.HideFullScreen

            SettingsSwitch {
                objectName: "hideFullScreenSwitch"
                text: "Esconder em apps de tela cheia"
                checked: page.model.hideInFullScreen
                onToggled: on => page.model.hideInFullScreen = on
            }
        }
        OrviSettingsAnchor {
            option: SettingsOption.Tolpa

            SettingsSwitch {
                objectName: "tolpaSwitch"
                text: "Mostrar o Tolpa na pílula"
                checked: page.model.tolpaEnabled
                onToggled: on => page.model.tolpaEnabled = on
            }
        }
        OrviSettingsHelp {
            text: page.model.tolpaHelp
        }
    }

    OrviSettingsCard {
        objectName: "windowsCard"
        visible: page.model.splitAvailable
        title: "Janelas"

        OrviSettingsAnchor {
            option: SettingsOption.SplitByNotch

            SettingsSwitch {
                text: "Dividir tela pela pílula"
                checked: page.model.splitByNotch
                onToggled: on => page.model.splitByNotch = on
            }
        }
        OrviSettingsHelp {
            text: page.model.splitHelp
        }
    }

    OrviSettingsCard {
        title: "Atalho global"

        OrviSettingsAnchor {
            option: SettingsOption.GlobalShortcut

            ShortcutRecorder {
                id: panelRecorder

                objectName: "shortcutRecorder"
                shortcutText: page.model.shortcutText
                text: "Abrir/fechar o painel:"
                onKeyRecorded: (key, modifiers) => {
                    if (page.model.recordShortcut(key, modifiers))
                        panelRecorder.recording = false;
                }
            }
        }
        Repeater {
            model: page.model.shortcutAdvice

            OrviSettingsWarning {
                required property string title

                objectName: "shortcutAdvice"
                text: title
            }
        }
        SettingsButton {
            objectName: "resetShortcutButton"
            text: page.model.resetShortcutTitle
            onClicked: page.model.resetShortcut()
        }
        Loader {
            objectName: "desktopShortcutLoader"
            width: parent.width
            active: page.model.desktopShortcut !== null
            sourceComponent: Component {
                DesktopShortcutSection {
                    desktopShortcut: page.model.desktopShortcut // qmllint disable unqualified
                }
            }
        }
        OrviSettingsHelp {
            objectName: "shortcutHelp"
            text: page.model.shortcutHelp
            maximumLineCount: 6
            wrapMode: Text.Wrap
        }
    }

    OrviSettingsCard {
        title: "Sistema"

        OrviSettingsAnchor {
            option: SettingsOption.LoginItem

            SettingsSwitch {
                objectName: "loginSwitch"
                text: "Abrir o Orvi ao iniciar o computador"
                checked: page.model.loginOn
                onToggled: on => page.model.loginOn = on
            }
        }
        OrviSettingsWarning {
            objectName: "loginMessage"
            visible: page.model.loginMessage.length > 0
            text: page.model.loginMessage
        }
        SettingsButton {
            objectName: "loginItemsButton"
            visible: page.model.loginMessage.length > 0
            text: "Abrir a pasta de início automático"
            onClicked: page.model.openLoginItemsFolder()
        }
    }

    OrviSettingsCard {
        title: "Aparência"

        OrviSettingsAnchor {
            option: SettingsOption.PanelSize

            SettingsSlider {
                objectName: "widthSlider"
                text: "Largura"
                from: 380
                to: 760
                value: page.model.panelWidth
                valueText: page.model.widthText
                onMoved: value => page.model.panelWidth = value
            }
        }
        SettingsSlider {
            objectName: "heightSlider"
            text: "Altura"
            from: 220
            to: 560
            value: page.model.panelHeight
            valueText: page.model.heightText
            onMoved: value => page.model.panelHeight = value
        }
        OrviSettingsAnchor {
            option: SettingsOption.SurfaceStyle

            SettingsPicker {
                objectName: "surfacePicker"
                text: "Estilo"
                choices: page.model.surfaceStyles
                currentIndex: page.model.surfaceStyleIndex
                onActivated: index => page.model.surfaceStyleIndex = index
            }
        }
        OrviSettingsHelp {
            objectName: "surfaceHelp"
            text: page.model.surfaceHelp
            maximumLineCount: 3
            wrapMode: Text.Wrap
        }
        OrviSettingsAnchor {
            option: SettingsOption.AppIcon

            SettingsPicker {
                objectName: "appIconPicker"
                text: "Ícone do app"
                choices: page.model.appIcons
                currentIndex: page.model.appIconIndex
                onActivated: index => page.model.appIconIndex = index
            }
        }
        OrviSettingsHelp {
            text: "Muda o ícone do Orvi enquanto ele está aberto."
        }
        SettingsButton {
            objectName: "resetSizeButton"
            text: "Restaurar tamanho e estilo"
            onClicked: page.model.resetSizeAndStyle()
        }
    }

    Repeater {
        model: page.settings.pages

        Loader {
            id: section

            required property int kind
            required property int tab
            required property bool entryVisible
            required property url component
            required property var inputs

            width: parent ? parent.width : 0
            active: kind === SettingsPageRegistry.Section && tab === SettingsNavigation.General && entryVisible
            visible: active
            Component.onCompleted: {
                if (!active)
                    return;
                // The section's inputs as the initial values of its view's required properties.
                const properties = {};
                for (const input of inputs)
                    properties[input.name] = input.object;
                setSource(component, properties);
            }
        }
    }

    OrviSettingsCard {
        title: "Atualizações"

        // A build that cannot look for updates shows no button for it, only how to update.
        Row {
            visible: page.model.updater !== null && page.model.updater.canCheckForUpdates
            spacing: OrviSettingsStyle.rowSpacing

            SettingsButton {
                objectName: "checkUpdatesButton"
                text: "Procurar atualizações"
                onClicked: page.model.updater.checkForUpdates()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: page.model.updater !== null ? page.model.updater.versionText : ""
                textFormat: Text.PlainText
                color: OrviColor.secondary
                font.pixelSize: OrviSettingsStyle.captionSize
            }
        }
        OrviSettingsAnchor {
            option: SettingsOption.Updates

            Text {
                objectName: "updatesUnavailable"
                width: parent ? parent.width : implicitWidth
                visible: page.model.updater === null || !page.model.updater.canCheckForUpdates
                text: "O Orvi não procura atualizações: para uma versão nova, compile um código-fonte mais novo (git pull) e instale de novo com cmake --install. Os ajustes ficam."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: OrviColor.secondary
                font.pixelSize: OrviSettingsStyle.captionSize
            }
        }
    }

    Item {
        width: parent ? parent.width : 0
        height: footerVersion.implicitHeight

        OrviSettingsAnchor {
            option: SettingsOption.PermissionGuide
            width: guideLink.implicitWidth
            visible: page.settings.pages.revision >= 0 && page.settings.pages.hasSheet("permissionGuide")

            Text {
                id: guideLink

                objectName: "permissionGuideLink"
                text: "Problemas com permissões?"
                textFormat: Text.PlainText
                color: OrviColor.accent
                font.pixelSize: OrviSettingsStyle.captionSize

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.settings.navigation.showPermissionGuide = true
                }
            }
        }

        Text {
            id: footerVersion

            objectName: "footerVersion"
            anchors.right: parent.right
            anchors.rightMargin: 4
            text: page.model.footerVersion
            textFormat: Text.PlainText
            color: OrviColor.secondary
            font.pixelSize: OrviSettingsStyle.captionSize

            MouseArea {
                id: versionArea

                anchors.fill: parent
                hoverEnabled: true
                // Alt-click, and Ctrl+Shift-click for the window managers that take Alt-drag to move
                // windows (openbox, Xfwm, KWin) and never pass that click on.
                onClicked: mouse => {
                    const altClick = (mouse.modifiers & Qt.AltModifier) !== 0;
                    const ctrlShiftClick = (mouse.modifiers & Qt.ControlModifier) !== 0
                        && (mouse.modifiers & Qt.ShiftModifier) !== 0;
                    if ((altClick || ctrlShiftClick) && page.settings.pages.hasSheet("debug"))
                        page.settings.navigation.showDebug = true;
                }
            }
            OrviToolTip {
                objectName: "debugGestureHint"
                text: "Alt+clique ou Ctrl+Shift+clique: página de depuração"
                visible: versionArea.containsMouse && page.settings.pages.hasSheet("debug")
            }
        }
    }
}
