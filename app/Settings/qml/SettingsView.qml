pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The whole content of the settings window: the sidebar (search field and tabs) and the detail area
// with the shown tab's page or, while a search is typed, its results; the sheets above them.
OrviSurface {
    id: view

    required property SettingsViewModel viewModel
    readonly property OrviSettingsPage page: pageLoader.item as OrviSettingsPage

    rendering: viewModel.surfaceRendering
    blackOpacity: viewModel.surfaceOpacity
    expanded: true

    // A hosted view's inputs as the initial values of its required properties.
    function initialProperties(inputs) {
        const properties = {};
        for (const input of inputs)
            properties[input.name] = input.object;
        return properties;
    }

    function loadPage() {
        const pages = view.viewModel.pages;
        const tab = view.viewModel.shownTab;
        pageLoader.setSource(pages.pageComponent(tab), initialProperties(pages.pageInputs(tab)));
    }

    Component.onCompleted: loadPage()

    Connections {
        target: view.viewModel
        function onShownTabChanged() {
            view.loadPage();
        }
        function onScrollRequested(option: int, animated: bool) {
            if (view.page && !view.viewModel.showsResults)
                view.page.scrollTo(option, animated);
        }
    }
    Connections {
        target: view.viewModel.pages
        function onChanged() {
            view.loadPage();
        }
    }

    Column {
        id: sidebar

        objectName: "sidebar"
        width: OrviSettingsStyle.sidebarWidth
        height: parent.height

        Item {
            width: parent.width
            height: searchBox.height + 14

            Rectangle {
                id: searchBox

                x: 10
                y: 10
                width: parent.width - 20
                height: 30
                radius: OrviSettingsStyle.radius
                color: Qt.rgba(1, 1, 1, OrviSettingsStyle.searchFill)

                OrviSymbol {
                    id: glass

                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    color: OrviColor.secondary
                    pointSize: OrviSettingsStyle.bodySize
                }
                TextField {
                    id: searchField

                    objectName: "searchField"
                    anchors.left: glass.right
                    anchors.leftMargin: OrviSettingsStyle.searchSpacing
                    anchors.right: clearButton.visible ? clearButton.left : parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: "Buscar nos Ajustes"
                    placeholderTextColor: OrviColor.tertiary
                    color: OrviColor.primary
                    selectionColor: OrviColor.accent
                    font.pixelSize: OrviSettingsStyle.bodySize
                    padding: 0
                    background: null
                    text: view.viewModel.searchQuery
                    onTextEdited: view.viewModel.searchQuery = text
                    onAccepted: view.viewModel.openFirstResult()
                    Keys.onEscapePressed: view.viewModel.clearSearch()
                }
                OrviIconButton {
                    id: clearButton

                    objectName: "clearSearch"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18
                    visible: view.viewModel.searchQuery.length > 0
                    symbol: "xmark.circle.fill"
                    symbolColor: OrviColor.secondary
                    Accessible.name: "Limpar a busca"
                    onClicked: view.viewModel.clearSearch()
                }
            }
        }

        Repeater {
            model: view.viewModel.pages

            Item {
                id: tabRow

                required property int kind
                required property int tab
                required property string title
                required property string symbol
                required property bool entryVisible
                readonly property bool selected: tab === view.viewModel.shownTab

                objectName: "tab_" + tab
                visible: kind === SettingsPageRegistry.Page && entryVisible
                width: sidebar.width
                height: visible ? 30 : 0

                Rectangle {
                    x: 8
                    width: parent.width - 16
                    height: parent.height - 2
                    radius: 8
                    color: tabRow.selected ? OrviColor.fillHover : (tabArea.containsMouse ? OrviColor.fill
                                                                                         : "transparent")
                }
                OrviSymbol {
                    id: tabIcon

                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    name: tabRow.symbol
                    color: tabRow.selected ? OrviColor.primary : OrviColor.secondary
                    pointSize: OrviSettingsStyle.bodySize
                }
                Text {
                    anchors.left: tabIcon.right
                    anchors.leftMargin: OrviSettingsStyle.rowSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: tabRow.title
                    textFormat: Text.PlainText
                    color: OrviColor.primary
                    font.pixelSize: OrviSettingsStyle.bodySize
                }
                MouseArea {
                    id: tabArea

                    anchors.fill: parent
                    hoverEnabled: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabRow.title
                    onClicked: view.viewModel.selectTab(tabRow.tab)
                }
            }
        }
    }

    Rectangle {
        id: divider

        x: sidebar.width
        width: 1
        height: parent.height
        color: OrviColor.hairline
    }

    Item {
        id: detail

        objectName: "detail"
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Loader {
            id: pageLoader

            objectName: "pageLoader"
            anchors.fill: parent
            visible: !view.viewModel.showsResults
            onLoaded: view.viewModel.pageShown()
        }

        Binding {
            target: pageLoader.item
            property: "focusOption"
            value: view.viewModel.navigation.focusOption
            when: pageLoader.item !== null
        }
        Binding {
            target: pageLoader.item
            property: "hasFocusOption"
            value: view.viewModel.navigation.hasFocusOption
            when: pageLoader.item !== null
        }

        OrviSettingsPage {
            id: resultsPage

            objectName: "resultsPage"
            anchors.fill: parent
            visible: view.viewModel.showsResults

            OrviSettingsCard {
                objectName: "resultsCard"
                title: view.viewModel.resultsTitle

                OrviSettingsHelp {
                    visible: !view.viewModel.hasResults
                    text: "Tente outra palavra: tolpa, atalho, letra, pílula, clipboard."
                }
                Repeater {
                    model: view.viewModel.results

                    Item {
                        id: result

                        required property int index
                        required property string title
                        required property string location
                        required property string summary

                        objectName: "result_" + index
                        width: parent ? parent.width : 0
                        height: resultTexts.implicitHeight

                        Column {
                            id: resultTexts

                            width: parent.width
                            spacing: 2

                            Text {
                                objectName: "resultTitle"
                                width: parent.width
                                text: result.title
                                textFormat: Text.PlainText
                                color: OrviColor.primary
                                font.pixelSize: OrviSettingsStyle.bodySize
                                font.weight: Font.DemiBold
                            }
                            Text {
                                width: parent.width
                                text: result.location
                                textFormat: Text.PlainText
                                color: OrviColor.accent
                                font.pixelSize: OrviSettingsStyle.captionSize
                            }
                            Text {
                                width: parent.width
                                text: result.summary
                                textFormat: Text.PlainText
                                color: OrviColor.secondary
                                font.pixelSize: OrviSettingsStyle.captionSize
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            Accessible.role: Accessible.Button
                            Accessible.name: result.title
                            onClicked: view.viewModel.openResult(result.index)
                        }
                    }
                }
            }
        }
    }

    SettingsSheet {
        objectName: "debugSheet"
        pages: view.viewModel.pages
        sheetId: "debug"
        shown: view.viewModel.navigation.showDebug
        rendering: view.viewModel.surfaceRendering
        blackOpacity: view.viewModel.surfaceOpacity
        onCloseRequested: view.viewModel.closeDebug()
    }
    SettingsSheet {
        objectName: "guideSheet"
        pages: view.viewModel.pages
        sheetId: "permissionGuide"
        shown: view.viewModel.navigation.showPermissionGuide
        rendering: view.viewModel.surfaceRendering
        blackOpacity: view.viewModel.surfaceOpacity
        onCloseRequested: view.viewModel.closePermissionGuide()
    }
}
