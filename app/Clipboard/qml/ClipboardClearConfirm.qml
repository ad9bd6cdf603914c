import QtQuick
import QtQuick.Controls.Basic
import Orvi

// Asks before the history is cleared: how many entries go, and whether the pinned ones go too.
Rectangle {
    id: confirm

    required property ClipboardModel model
    property bool includePinned: false

    readonly property int total: model.itemCount
    readonly property int pinned: model.pinnedCount

    signal done

    objectName: "clearConfirm"
    implicitHeight: content.implicitHeight + 24
    radius: 10
    color: OrviColor.fill

    // Esc answers as "Cancelar" does.
    DismissibleLayer {
        open: confirm.visible
        onDismissRequested: confirm.done()
    }

    Column {
        id: content

        x: 12
        y: 12
        width: confirm.width - 24
        spacing: 8

        Text {
            width: parent.width
            text: "Limpar o histórico?"
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        Text {
            objectName: "clearCount"
            width: parent.width
            text: confirm.model.clearQuestion(confirm.includePinned ? confirm.total : confirm.total - confirm.pinned,
                                              confirm.total)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: OrviColor.secondary
        }

        CheckBox {
            id: includeBox

            objectName: "includePinned"
            visible: confirm.pinned >= 1
            padding: 0
            checked: confirm.includePinned
            spacing: 6
            onToggled: confirm.includePinned = checked
            indicator: Rectangle {
                x: 0
                y: (includeBox.height - height) / 2
                width: 14
                height: 14
                radius: 4
                color: includeBox.checked ? OrviColor.accent : "transparent"
                border.width: includeBox.checked ? 0 : 1
                border.color: OrviColor.secondary

                OrviSymbol {
                    anchors.centerIn: parent
                    visible: includeBox.checked
                    name: "checkmark"
                    pointSize: 8
                    color: OrviColor.primary
                }
            }
            contentItem: Text {
                leftPadding: includeBox.indicator.width + includeBox.spacing
                text: confirm.model.includePinnedText
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 11
                color: OrviColor.secondary
            }
        }

        Row {
            spacing: 8

            OrviPillButton {
                objectName: "cancelClear"
                text: "Cancelar"
                onClicked: confirm.done()
            }

            OrviPillButton {
                objectName: "confirmClear"
                text: "Apagar"
                onClicked: {
                    confirm.model.clearAll(confirm.includePinned);
                    confirm.done();
                }
            }
        }
    }
}
