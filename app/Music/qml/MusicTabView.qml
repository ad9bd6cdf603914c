pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvi

// The Music tab: what plays (or why nothing shows), the other media sources, the system feed's
// notice, the permission buttons, the player's status message and the lyrics.
Item {
    id: root

    required property MusicTabModel viewModel
    readonly property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property bool safariCard: viewModel.mainBlock === MusicTabModel.SafariCard
    // The browser-tab reader's help card is asked for by its indicator; it shows only while the
    // reader has something to say.
    property bool safariCardOpen: false

    Component.onCompleted: viewModel.clockRunning = true
    Component.onDestruction: viewModel.clockRunning = false

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        spacing: 8

        // A Safari tab as the primary source gets its own card here. Where no tab reader is made,
        // neither of its cards is (Qt 6.4's Loader cannot make a bound component; a Repeater can).
        Repeater {
            model: root.viewModel.music.safari !== null ? 1 : 0

            SafariSourceCard {
                objectName: "safariCardSlot"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.safariCard
                sources: root.viewModel.sources
                safari: root.viewModel.music.safari
                indicator: root.viewModel.indicator
                reduceMotion: root.reduceMotion
                onIndicatorToggled: root.safariCardOpen = !root.safariCardOpen
                onOpenSourceRequested: trackTitle => root.viewModel.openSafariSource(trackTitle)
            }
        }

        MusicTrackView {
            objectName: "trackView"
            Layout.fillWidth: true
            visible: root.viewModel.mainBlock === MusicTabModel.Track
            tab: root.viewModel
            reduceMotion: root.reduceMotion
            onIndicatorToggled: root.safariCardOpen = !root.safariCardOpen
        }

        EmptyStateView {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: root.viewModel.mainBlock === MusicTabModel.Empty
            symbol: root.viewModel.emptySymbol
            title: root.viewModel.emptyTitle
            detail: root.viewModel.emptyDetail
            actionTitle: root.viewModel.emptyActionTitle.length > 0 ? root.viewModel.emptyActionTitle : undefined
            action: root.viewModel.emptyActionTitle.length > 0 ? () => root.viewModel.runEmptyAction() : undefined
        }

        RowLayout {
            objectName: "emptySafariRow"
            Layout.alignment: Qt.AlignHCenter
            visible: root.viewModel.mainBlock === MusicTabModel.Empty
                     && root.viewModel.indicator !== MusicTabModel.Hidden
            spacing: 6

            Text {
                text: "Safari"
                textFormat: Text.PlainText
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }
            SafariIndicatorButton {
                indicatorState: root.viewModel.indicator
                onToggleRequested: root.safariCardOpen = !root.safariCardOpen
            }
        }

        Repeater {
            model: root.viewModel.music.safari !== null ? 1 : 0

            SafariHelpCard {
                objectName: "safariHelp"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                safari: root.viewModel.music.safari
                shown: root.safariCardOpen && root.viewModel.indicator !== MusicTabModel.Hidden
                reduceMotion: root.reduceMotion
                onCloseRequested: root.safariCardOpen = false
            }
        }

        // The other media sources, with their pin and play buttons.
        MediaSourceStrip {
            objectName: "mediaSourcesSlot"
            Layout.fillWidth: true
            visible: root.viewModel.sources.hasOthers || root.viewModel.sources.isPinned
                     || root.viewModel.sources.notice.length > 0 || root.viewModel.sources.systemNote.length > 0
            sources: root.viewModel.sources
        }

        ColumnLayout {
            objectName: "systemNotice"
            Layout.fillWidth: true
            visible: root.viewModel.systemNotice.length > 0
            spacing: 4

            Text {
                objectName: "systemNoticeText"
                Layout.fillWidth: true
                text: root.viewModel.systemNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }

            Text {
                objectName: "useSafariTabsButton"
                Layout.alignment: Qt.AlignHCenter
                visible: root.viewModel.showsSafariTabsButton
                text: "Usar leitura por abas do Safari (avançado)"
                textFormat: Text.PlainText
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.secondary
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: root.viewModel.openMusicSettings()

                TapHandler {
                    onTapped: root.viewModel.openMusicSettings()
                }
            }
        }

        ColumnLayout {
            objectName: "permissionButtons"
            Layout.fillWidth: true
            visible: !root.safariCard && permissionRepeater.count > 0
            spacing: 4

            Text {
                objectName: "permissionNotice"
                Layout.fillWidth: true
                text: "Para ver a posição exata e controlar play/pause/próxima, o computador precisa da sua permissão de Automação."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.tertiary
            }

            Repeater {
                id: permissionRepeater

                model: root.viewModel.permissions

                OrviPillButton {
                    id: permissionButton

                    required property string bundleID
                    required property string title

                    objectName: "permissionButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: permissionButton.title
                    onClicked: root.viewModel.runPermissionStep(permissionButton.bundleID)
                }
            }
        }

        RowLayout {
            objectName: "statusMessage"
            Layout.alignment: Qt.AlignHCenter
            visible: root.viewModel.statusMessage.length > 0
            spacing: 4

            OrviSymbol {
                name: "exclamationmark.triangle.fill"
                pointSize: 11
                color: OrviColor.warning
            }

            Text {
                objectName: "statusMessageText"
                Layout.maximumWidth: root.width - 24
                text: root.viewModel.statusMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: OrviFont.family
                font.pixelSize: 11
                color: OrviColor.warning
            }
        }

        MusicLyricsView {
            objectName: "lyricsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.safariCard
            tab: root.viewModel
            reduceMotion: root.reduceMotion
        }

        Item {
            Layout.fillHeight: true
            visible: root.safariCard
        }
    }
}
