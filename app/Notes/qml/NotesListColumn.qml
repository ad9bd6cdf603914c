pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Orvi

// The search field and new-note button, the notes that match the search (or why there are none),
// and the footer with the sort menu, the folder button and the settings button.
ColumnLayout {
    id: column

    required property NotesModel model

    // A row was tapped (after the model was asked to open its note).
    signal rowChosen

    function focusSearch() {
        if (searchField.Window.window)
            searchField.forceActiveFocus();
    }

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
                    text: column.model.query
                    onTextEdited: column.model.query = text
                }

                OrviIconButton {
                    objectName: "clearSearch"
                    visible: column.model.query.length > 0
                    size: 16
                    pointSize: 10
                    symbol: "xmark.circle.fill"
                    symbolColor: OrviColor.tertiary
                    onClicked: column.model.query = ""
                }
            }
        }

        OrviIconButton {
            id: newNoteButton

            objectName: "newNote"
            size: 26
            symbol: "square.and.pencil"
            OrviToolTip {
                text: "Nova nota"
                visible: newNoteButton.hovered
            }
            onClicked: column.model.newNote()
        }
    }

    ListView {
        id: list

        objectName: "notesList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: count > 0
        clip: true
        spacing: 2
        boundsBehavior: Flickable.StopAtBounds
        model: column.model.list
        ScrollBar.vertical: ScrollBar {}

        delegate: NoteRow {
            id: noteRow

            width: list.width
            onChosen: {
                column.rowChosen();
                column.model.select(noteRow.fileName);
            }
        }
    }

    EmptyStateView {
        objectName: "emptyList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Nothing while the folder's first listing is on its way.
        visible: list.count === 0 && !column.model.loading
        symbol: column.model.hasNotes ? "magnifyingglass" : "note.text"
        title: column.model.hasNotes ? "Nada encontrado" : "Nenhuma nota"
        detail: column.model.hasNotes ? "Tente outra busca."
                                      : "Crie a primeira com o botão acima. Cada nota é um arquivo .md numa pasta."
        actionTitle: column.model.hasNotes ? undefined : "Nova nota"
        action: column.model.hasNotes ? undefined : function () {
            column.model.newNote();
        }
    }

    // Holds the list's place while the folder's first listing is on its way.
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: list.count === 0 && column.model.loading
    }

    // Note files the list leaves out, and why.
    Text {
        objectName: "leftOutNotice"
        Layout.fillWidth: true
        visible: text.length > 0
        text: column.model.leftOutNotice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: OrviColor.secondary
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        AbstractButton {
            id: sortButton

            objectName: "sortButton"
            padding: 2
            hoverEnabled: true
            onClicked: sortMenu.popup(sortButton, 0, -sortMenu.implicitHeight)
            contentItem: Row {
                spacing: 4

                OrviSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.up.arrow.down"
                    pointSize: 10
                    color: OrviColor.secondary
                }

                Text {
                    objectName: "sortLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: column.model.sortLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: sortButton.hovered ? OrviColor.primary : OrviColor.secondary
                }
            }

            OrviMenu {
                id: sortMenu

                objectName: "sortMenu"

                Instantiator {
                    model: column.model.sortOptions
                    delegate: MenuItem {
                        required property string label
                        required property int order

                        text: label
                        onTriggered: column.model.setSortOrder(order)
                    }
                    onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => sortMenu.removeItem(object)
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        OrviIconButton {
            id: openFolderButton

            objectName: "openFolder"
            symbol: "folder"
            OrviToolTip {
                text: "Abrir a pasta das notas"
                visible: openFolderButton.hovered
            }
            onClicked: column.model.openFolderInFinder()
        }

        OrviIconButton {
            id: settingsButton

            objectName: "notesSettings"
            symbol: "gearshape"
            OrviToolTip {
                text: "Ajustes das Notas"
                visible: settingsButton.hovered
            }
            onClicked: column.model.openSettings()
        }
    }
}
