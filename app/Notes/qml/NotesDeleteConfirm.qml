import QtQuick
import Orvi

// Asks before the open note goes to the Trash.
Rectangle {
    id: confirm

    signal cancelled
    signal confirmed

    objectName: "deleteConfirm"
    implicitHeight: content.implicitHeight + 24
    radius: 10
    color: OrviColor.fill

    // Esc answers as "Cancelar" does.
    DismissibleLayer {
        open: confirm.visible
        onDismissRequested: confirm.cancelled()
    }

    Column {
        id: content

        x: 12
        y: 12
        width: confirm.width - 24
        spacing: 8

        Text {
            width: parent.width
            text: "Apagar esta nota?"
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        Text {
            width: parent.width
            text: "O arquivo vai para a Lixeira; dá para recuperar de lá."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.secondary
        }

        Row {
            spacing: 8

            OrviPillButton {
                objectName: "cancelDelete"
                text: "Cancelar"
                onClicked: confirm.cancelled()
            }

            OrviPillButton {
                objectName: "confirmDelete"
                text: "Apagar"
                onClicked: confirm.confirmed()
            }
        }
    }
}
