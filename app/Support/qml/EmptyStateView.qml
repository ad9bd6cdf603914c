import QtQuick
import Orvi

// What a tab shows when it has nothing to show: a symbol, a headline, an explanation and, when
// both a title and an action are given, a button. It fills its space and sits in its middle.
Item {
    id: view

    property string symbol
    property string title
    property string detail
    property var actionTitle: undefined
    property var action: undefined
    readonly property bool hasAction: typeof actionTitle === "string" && typeof action === "function"

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, view.width - 24)
        spacing: 8

        OrviSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: view.symbol
            pointSize: 26
            color: OrviColor.secondary
        }

        Text {
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, column.width)
            text: view.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        Text {
            objectName: "detail"
            width: column.width
            text: view.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 11
            color: OrviColor.tertiary
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.hasAction
            width: button.implicitWidth
            height: button.implicitHeight + 4

            OrviPillButton {
                id: button

                objectName: "action"
                y: 4
                text: view.hasAction ? view.actionTitle : ""
                onClicked: {
                    const run = view.action;
                    run();
                }
            }
        }
    }
}
