import QtQuick

// Stands in for the panel's content view: a black capsule when closed, the panel's outline when
// open, always at the top centre of the window.
Item {
    id: root
    required property QtObject panelState

    Rectangle {
        color: "black"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.panelState.expanded ? root.width : root.panelState.collapsedSize.width
        height: root.panelState.expanded ? root.height : root.panelState.collapsedSize.height
        radius: root.panelState.expanded ? 26 : height / 2
        opacity: root.panelState.expanded ? root.panelState.opacity : 1
    }
}
