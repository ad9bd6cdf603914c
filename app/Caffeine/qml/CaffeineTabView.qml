pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// The keep-awake tab: the cup, the status, the duration segments, the switch, the last error and
// a short help text.
Item {
    id: root

    required property CaffeineModel viewModel

    Column {
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        OrviSymbol {
            objectName: "cup"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.viewModel.isOn ? "cup.and.saucer.fill" : "cup.and.saucer"
            pointSize: 26
        }

        Text {
            objectName: "status"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel.statusText
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: OrviColor.primary
        }

        // One segment per duration, the stored one highlighted.
        Rectangle {
            objectName: "durations"
            anchors.horizontalCenter: parent.horizontalCenter
            width: segments.width + 4
            height: segments.height + 4
            radius: height / 2
            color: OrviColor.fill
            Accessible.role: Accessible.PageTabList
            Accessible.name: "Duração"

            Row {
                id: segments

                anchors.centerIn: parent

                Repeater {
                    model: root.viewModel.durationChoices

                    delegate: Item {
                        id: segment

                        required property int index
                        required property string title
                        readonly property bool selected: index === root.viewModel.durationIndex

                        objectName: "duration" + index
                        width: label.implicitWidth + 20
                        height: 24
                        Accessible.role: Accessible.PageTab
                        Accessible.name: title
                        Accessible.checked: selected

                        OrviSelectorCapsule {
                            anchors.fill: parent
                            visible: segment.selected
                        }
                        Text {
                            id: label

                            anchors.centerIn: parent
                            text: segment.title
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: segment.selected ? Font.DemiBold : Font.Normal
                            color: segment.selected ? OrviColor.primary : OrviColor.secondary
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.viewModel.chooseDurationAt(segment.index)
                        }
                    }
                }
            }
        }

        OrviPillButton {
            objectName: "toggle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel.isOn ? "Desligar cafeína" : "Ligar cafeína"
            onClicked: root.viewModel.toggle()
        }

        Text {
            objectName: "error"
            visible: root.viewModel.errorMessage.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.viewModel.errorMessage
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: OrviColor.warning
        }

        Text {
            objectName: "help"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Segura o computador acordado enquanto estiver ligada (o atalho global liga e desliga em qualquer app). Com a tampa fechada não há garantia (não confirmado)."
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: OrviColor.secondary
        }
    }
}
