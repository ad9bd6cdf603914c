import QtQuick
import QtQuick.Layouts
import Orvi

// The notes tab: the list of notes on the left, the open note's editor on the right. It lists the
// folder again whenever it comes on screen and commits the open note whenever it leaves it.
Item {
    id: root

    required property NotesModel viewModel
    // The delete confirmation is showing.
    property bool confirmingDelete: false

    // The keyboard goes to the open note, else to the search, whenever the tab is shown.
    function focusField() {
        if (!editorColumn.focusEditor())
            listColumn.focusSearch();
    }

    // The panel's loader places the view before it hands it its model: nothing to reload or commit
    // until then.
    onVisibleChanged: {
        if (!viewModel)
            return;
        if (visible) {
            viewModel.reload();
            // Qt 6.4 declares callLater as a JS value the linter cannot type as a call.
            Qt.callLater(root.focusField); // qmllint disable type
        } else {
            viewModel.commitCurrent(true);
        }
    }
    Component.onCompleted: {
        viewModel.reload();
        Qt.callLater(root.focusField); // qmllint disable type
    }
    Component.onDestruction: viewModel.commitCurrent(true)

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        spacing: 8

        // Text kept aside at the last quit, because its folder could not take it.
        Rectangle {
            objectName: "recoveryNotice"
            Layout.fillWidth: true
            visible: root.viewModel.recoveryNotice.length > 0
            implicitHeight: recoveryRow.implicitHeight + 16
            radius: 8
            color: OrviColor.fillHover

            RowLayout {
                id: recoveryRow

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 8
                spacing: 8

                Text {
                    Layout.fillWidth: true
                    text: root.viewModel.recoveryNotice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: OrviColor.primary
                }

                OrviPillButton {
                    objectName: "revealRecovered"
                    visible: root.viewModel.canRevealRecovered
                    text: "Mostrar"
                    onClicked: root.viewModel.revealRecovered()
                }

                OrviPillButton {
                    objectName: "dismissRecovery"
                    text: "OK"
                    onClicked: root.viewModel.dismissRecoveryNotice()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            // Fixed widths, so that the wrapped texts inside never feed back into the row's layout.
            NotesListColumn {
                id: listColumn

                Layout.preferredWidth: 200
                Layout.minimumWidth: 200
                Layout.maximumWidth: 200
                Layout.fillHeight: true
                model: root.viewModel
                onRowChosen: root.confirmingDelete = false
            }

            NotesEditorColumn {
                id: editorColumn

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                model: root.viewModel
                confirmingDelete: root.confirmingDelete
                onConfirmingDeleteRequested: on => root.confirmingDelete = on
            }
        }
    }
}
