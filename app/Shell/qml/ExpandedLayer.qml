import QtQuick
import QtQuick.Controls
import Orvi

// The open panel's content: the tab strip (tab bar and settings button), a hairline, and the
// selected module's tab, with the cover tint behind it on the Music tab. Present only while the
// content is mounted; hidden (faded, slightly smaller and lower) until it is visible.
Item {
    id: panelLayer

    // What the shell view hands down; the layer never reaches back up into it.
    property ScreenContentState contentState
    required property ShellTabs tabs
    property bool reduceMotion
    property shellOutlineRadii radii
    property DialogNotice notice

    readonly property bool mounted: contentState !== null && contentState.contentMounted
    readonly property bool shown: contentState !== null && contentState.contentVisible
    readonly property shellStripInsets insets: ShellViewMetrics.stripInsets(radii.top)
    readonly property real tabBarWidth: contentState ? ShellViewMetrics.tabBarWidth(contentState.expandedSize.width,
                                                                                    insets.leading,
                                                                                    insets.trailing) : 60
    readonly property alias tabBar: tabBar
    readonly property alias settingsButton: settingsButton
    readonly property alias tabContent: tabContent
    readonly property alias settingsMenu: settingsMenu

    visible: mounted
    enabled: shown
    width: contentState ? contentState.expandedSize.width : 0
    height: contentState ? contentState.expandedSize.height : 0
    opacity: shown ? 1 : 0
    transform: [
        Scale {
            origin.x: panelLayer.width / 2
            origin.y: 0
            xScale: panelLayer.shown || panelLayer.reduceMotion ? 1 : 0.97
            yScale: xScale
        },
        Translate {
            y: panelLayer.shown || panelLayer.reduceMotion ? 0 : 6
        }
    ]

    Behavior on opacity {
        NumberAnimation {
            duration: panelLayer.reduceMotion ? 100 : 200
        }
    }

    MusicCoverTintPanelLayer {
        objectName: "panelTintLayer"
        anchors.fill: parent
        model: panelLayer.tabs.musicModel
        surface: panelLayer.contentState ? panelLayer.contentState.surfaceStyle : ScreenContentState.AutomaticSurface
        musicTabSelected: panelLayer.tabs.musicTabSelected
    }

    Column {
        y: panelLayer.contentState ? Math.max(panelLayer.contentState.topInset, 0) : 0
        width: parent.width

        Item {
            width: parent.width
            height: 30 + 16

            Row {
                x: panelLayer.insets.leading
                y: 8
                spacing: 4

                TabBarView {
                    id: tabBar

                    objectName: "tabBar"
                    tabs: panelLayer.tabs
                    available: panelLayer.tabBarWidth
                    reduceMotion: panelLayer.reduceMotion
                    onSelect: id => panelLayer.tabs.select(id)
                }

                OrviIconButton {
                    id: settingsButton

                    objectName: "settingsButton"
                    size: 30
                    symbol: "gearshape"
                    pointSize: 12
                    symbolColor: OrviColor.secondary
                    Accessible.name: "Ajustes"

                    OrviToolTip {
                        text: "Ajustes"
                        visible: settingsButton.hovered
                        delay: 800
                    }
                    onClicked: panelLayer.contentState.openSettings()

                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: settingsMenu.popup()
                    }

                    OrviMenu {
                        id: settingsMenu

                        objectName: "settingsMenu"

                        MenuItem {
                            text: "Fechar painel"
                            onTriggered: panelLayer.contentState.closePanel()
                        }
                        MenuItem {
                            text: "Ocultar agora"
                            onTriggered: panelLayer.contentState.hideNow()
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "hairline"
            x: panelLayer.insets.side
            width: parent.width - 2 * panelLayer.insets.side
            height: 1
            color: OrviColor.hairline
        }

        Item {
            id: tabContent

            readonly property Item loadedItem: loader.item as Item

            objectName: "tabContent"
            x: panelLayer.insets.side
            width: parent.width - 2 * panelLayer.insets.side
            height: Math.max(0, panelLayer.height - y - 8 - (panelLayer.contentState ? Math.max(panelLayer.contentState.topInset, 0) : 0))
            clip: true

            Item {
                anchors.fill: parent
                anchors.topMargin: 8

                Loader {
                    id: loader

                    objectName: "tabLoader"
                    width: parent.width
                    height: parent.height

                    // A new tab replaces the view: it rises 4 points into place as it fades in.
                    onLoaded: {
                        if (panelLayer.reduceMotion) {
                            y = 0;
                        } else {
                            y = 4;
                            rise.restart();
                        }
                        opacity = 0;
                        fadeIn.restart();
                    }

                    NumberAnimation {
                        id: rise

                        target: loader
                        property: "y"
                        to: 0
                        duration: 300
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        id: fadeIn

                        target: loader
                        property: "opacity"
                        to: 1
                        duration: panelLayer.reduceMotion ? 100 : 300
                        easing.type: Easing.OutQuad
                    }
                }

                EmptyStateView {
                    objectName: "noModules"
                    anchors.fill: parent
                    visible: panelLayer.tabs.selectedIndex < 0
                    symbol: "square.stack.3d.up.slash"
                    title: "Nenhum módulo ligado"
                    detail: "Abra os Ajustes (engrenagem ⚙︎ na barra de abas) para ligar algum."
                }
            }

            function load() {
                const url = String(panelLayer.tabs.selectedTabViewUrl);
                if (url.length === 0)
                    loader.source = "";
                else
                    loader.setSource(url, { viewModel: panelLayer.tabs.selectedViewModel });
            }

            // Over the tab, at its foot, until dismissed; loaded by its file, handed its notice.
            Loader {
                objectName: "dialogNotice"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                active: panelLayer.notice !== null && panelLayer.notice.shown
                onActiveChanged: {
                    if (active)
                        setSource("qrc:/qt/qml/Orvi/Support/qml/DialogNoticeBar.qml", { notice: panelLayer.notice });
                }
            }

            Connections {
                target: panelLayer.tabs
                function onSelectedTabChanged() {
                    tabContent.load();
                }
            }
            Component.onCompleted: load()
        }
    }
}
