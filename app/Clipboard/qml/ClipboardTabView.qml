pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Orvi

// The clipboard tab: the search box with the kind and actions menus, the controller's banner, the
// clear confirmation when asked for, the history or why it is empty, and a one-line footer.
Item {
    id: root

    required property ClipboardModel viewModel
    // The clear confirmation is showing.
    property bool confirmingClear: false

    // Each confirmation starts with the pinned entries kept.
    onConfirmingClearChanged: clearConfirm.includePinned = false
    // While shown, the rows learn of files deleted or moved away; the search field takes the
    // keyboard whenever the tab is shown. The panel's loader places the view before it hands it
    // its model: a change of visibility until then is told by Component.onCompleted.
    onVisibleChanged: {
        if (!viewModel)
            return;
        viewModel.setViewOnScreen(root, visible);
        if (visible)
            // Qt 6.4 declares callLater as a JS value the linter cannot type as a call.
            Qt.callLater(root.focusField); // qmllint disable type
    }
    Component.onCompleted: {
        viewModel.setViewOnScreen(root, visible);
        Qt.callLater(root.focusField); // qmllint disable type
    }

    function focusField() {
        if (searchField.Window.window)
            searchField.forceActiveFocus();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 12
                radius: 8
                color: OrviColor.fill

                RowLayout {
                    id: searchRow

                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 6

                    OrviSymbol {
                        Layout.preferredWidth: side
                        Layout.preferredHeight: side
                        name: "magnifyingglass"
                        pointSize: 11
                        color: OrviColor.tertiary
                    }

                    TextField {
                        id: searchField

                        objectName: "searchField"
                        Layout.fillWidth: true
                        padding: 0
                        background: null
                        placeholderText: "Buscar"
                        placeholderTextColor: OrviColor.tertiary
                        color: OrviColor.primary
                        font.pixelSize: 13
                        text: root.viewModel.query
                        onTextEdited: root.viewModel.query = text
                    }

                    OrviIconButton {
                        objectName: "clearSearch"
                        visible: root.viewModel.query.length > 0
                        size: 16
                        pointSize: 10
                        symbol: "xmark.circle.fill"
                        symbolColor: OrviColor.tertiary
                        onClicked: root.viewModel.query = ""
                    }
                }
            }

            AbstractButton {
                id: kindButton

                readonly property bool filtered: root.viewModel.kindFilter !== ClipboardModel.All

                objectName: "kindMenuButton"
                implicitWidth: 26
                implicitHeight: 22
                hoverEnabled: true
                Accessible.name: "Filtro: " + root.viewModel.kindFilterLabel
                onClicked: kindMenu.popup(kindButton, 0, kindButton.height)

                background: HoverHighlight {
                    cornerRadius: 11
                }

                contentItem: Item {
                    OrviSymbol {
                        objectName: "kindSymbol"
                        anchors.centerIn: parent
                        name: kindButton.filtered ? "line.3.horizontal.decrease.circle.fill"
                                                  : "line.3.horizontal.decrease.circle"
                        pointSize: 14
                        color: kindButton.filtered ? OrviColor.primary : OrviColor.secondary
                    }
                }

                OrviToolTip {
                    text: kindButton.Accessible.name
                    visible: kindButton.hovered
                }

                OrviMenu {
                    id: kindMenu

                    objectName: "kindMenu"

                    Instantiator {
                        model: root.viewModel.kindFilterOptions
                        delegate: MenuItem {
                            required property string title
                            required property int index

                            text: title
                            onTriggered: root.viewModel.kindFilter = index
                        }
                        onObjectAdded: (index, object) => kindMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => kindMenu.removeItem(object)
                    }
                }
            }

            OrviIconButton {
                id: moreButton

                objectName: "moreMenuButton"
                size: 22
                symbol: "ellipsis.circle"
                onClicked: moreMenu.popup(moreButton, 0, moreButton.height)

                OrviMenu {
                    id: moreMenu

                    objectName: "moreMenu"

                    MenuItem {
                        text: "Colar o que está no clipboard como texto simples"
                        onTriggered: root.viewModel.pastePlainTextFromCurrentPasteboard()
                    }

                    MenuSeparator {}

                    MenuItem {
                        objectName: "clearAllItem"
                        text: "Limpar tudo…"
                        onTriggered: root.confirmingClear = true
                    }

                    MenuItem {
                        text: "Ajustes do Clipboard…"
                        onTriggered: root.viewModel.openSettings()
                    }
                }
            }
        }

        // The history is not being saved, or not yet: said plainly, with what would fix it.
        Rectangle {
            Layout.fillWidth: true
            visible: root.viewModel.storageNotice !== ""
            implicitHeight: noticeRow.implicitHeight + 16
            radius: 8
            color: OrviColor.fillHover

            RowLayout {
                id: noticeRow

                x: 12
                y: 8
                width: parent.width - 24
                spacing: 8

                OrviSymbol {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: side
                    Layout.preferredHeight: side
                    name: root.viewModel.waitingForKeyring ? "hourglass" : "exclamationmark.triangle.fill"
                    pointSize: 11
                    color: root.viewModel.waitingForKeyring ? OrviColor.secondary : OrviColor.warning
                }

                Text {
                    objectName: "storageNotice"
                    Layout.fillWidth: true
                    text: root.viewModel.storageNotice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: OrviColor.primary
                }
            }
        }

        Rectangle {
            objectName: "banner"
            Layout.fillWidth: true
            visible: root.viewModel.hasBanner
            implicitHeight: bannerText.implicitHeight + 16
            radius: 8
            color: OrviColor.fillHover

            Text {
                id: bannerText

                x: 12
                y: 8
                width: parent.width - 24
                text: root.viewModel.banner
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: OrviColor.primary
            }
        }

        // Shown in place rather than loaded: Qt 6.4's Loader cannot make a bound component.
        ClipboardClearConfirm {
            id: clearConfirm

            Layout.fillWidth: true
            visible: root.confirmingClear
            model: root.viewModel
            onDone: root.confirmingClear = false
        }

        ListView {
            id: list

            objectName: "clipboardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel.emptyState === ClipboardModel.None
            clip: true
            spacing: 1
            boundsBehavior: Flickable.StopAtBounds
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            delegate: ClipboardRow {
                id: clipboardRow

                width: list.width
                onUsed: root.viewModel.useItem(clipboardRow.itemId, false)
                onCopyRequested: root.viewModel.copyItem(clipboardRow.itemId)
                onPasteRequested: root.viewModel.useItem(clipboardRow.itemId, true)
                onPinToggled: root.viewModel.togglePinItem(clipboardRow.itemId)
                onRemoved: root.viewModel.removeItem(clipboardRow.itemId)
            }
        }

        EmptyStateView {
            readonly property int state: root.viewModel.emptyState

            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: state !== ClipboardModel.None
            symbol: state === ClipboardModel.RecordingOff ? "doc.on.clipboard"
                  : state === ClipboardModel.Paused ? "pause.circle"
                  : state === ClipboardModel.NothingCopied ? "tray" : "magnifyingglass"
            title: state === ClipboardModel.RecordingOff ? "Histórico desligado"
                 : state === ClipboardModel.Paused ? "Histórico pausado"
                 : state === ClipboardModel.NothingCopied ? "Nada copiado ainda" : "Nada encontrado"
            detail: state === ClipboardModel.RecordingOff && root.viewModel.storageNotice !== ""
                    && !root.viewModel.waitingForKeyring
                    ? "Quando você ativar, o Orvi guarda o que você copia (texto, links e arquivos) só na memória, até fechar. Senhas de gerenciadores ficam de fora."
                  : state === ClipboardModel.RecordingOff
                    ? "Quando você ativar, o Orvi guarda o que você copia (texto, links, imagens e arquivos), cifrado só neste computador. Senhas de gerenciadores ficam de fora."
                  : state === ClipboardModel.Paused ? "Retome em Ajustes do Clipboard para voltar a gravar."
                  : state === ClipboardModel.NothingCopied ? "Copie algo (Ctrl+C) e vai aparecer aqui."
                  : "Tente outra busca ou outro filtro."
            actionTitle: state === ClipboardModel.RecordingOff ? "Ativar histórico" : undefined
            action: state === ClipboardModel.RecordingOff ? function () {
                root.viewModel.setRecordingEnabled(true);
            } : undefined
        }

        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            spacing: 8

            OrviSymbol {
                visible: root.viewModel.footerState !== ClipboardModel.Counts
                name: "circle.fill"
                pointSize: 6
                color: OrviColor.warning
            }

            Text {
                objectName: "footerText"
                text: root.viewModel.footerText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.viewModel.footerState === ClipboardModel.RecordingOffNotice ? OrviColor.secondary
                     : root.viewModel.footerState === ClipboardModel.PausedNotice ? OrviColor.warning
                     : OrviColor.tertiary
            }

            AbstractButton {
                id: enableButton

                objectName: "footerEnable"
                visible: root.viewModel.footerState === ClipboardModel.RecordingOffNotice
                onClicked: root.viewModel.setRecordingEnabled(true)
                contentItem: Text {
                    text: "Ativar"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: OrviColor.primary
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }
}
