pragma ComponentBehavior: Bound

import QtQuick
import Orvi

// A titled section that opens and closes: its lines and, below them, the buttons given as its
// children.
Column {
    id: section

    required property string title
    required property TextLinesModel lines
    property bool expanded: false
    default property alias buttons: buttonSlot.data

    spacing: 4
    leftPadding: 12
    rightPadding: 12

    Text {
        objectName: "disclosureTitle"
        text: (section.expanded ? "▾ " : "▸ ") + section.title
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: OrviColor.secondary
        TapHandler {
            onTapped: section.expanded = !section.expanded
        }
    }

    Repeater {
        model: section.expanded ? section.lines : null
        delegate: TextEdit {
            required property string line
            objectName: "disclosureLine"
            // Without a parent while it is made and unmade: its width comes from the section.
            width: section.width - section.leftPadding - section.rightPadding
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            text: line
            font.pixelSize: 11
            color: OrviColor.tertiary
        }
    }

    Item {
        id: buttonSlot
        visible: section.expanded
        width: childrenRect.width
        height: visible ? childrenRect.height : 0
    }
}
