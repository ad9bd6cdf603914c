import QtQuick
import Orvi

// An open panel's surface with room for one tab, the way the content view hosts it.
OrviSurface {
    width: 520
    height: 268
    rendering: OrviEnvironment.Solid
    blackOpacity: 1
    expanded: true
    radius: 22

    Item {
        objectName: "tabSlot"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 10
        anchors.bottomMargin: 10
    }
}
