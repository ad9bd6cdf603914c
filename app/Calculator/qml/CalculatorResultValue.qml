import QtQuick
import Orvi

// The value of a result row: "= value", its second line when it has one, and the copy symbol.
Item {
    id: resultValue

    required property string text
    required property string detail
    required property bool copied

    Text {
        id: valueText

        objectName: "resultText"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - copySymbol.width - (detailText.visible ? detailText.width + 16 : 8))
        text: "= " + resultValue.text
        textFormat: Text.PlainText
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: OrviColor.primary
        maximumLineCount: 1
        // Shrinks down to half size before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        elide: Text.ElideRight
    }

    Text {
        id: detailText

        objectName: "resultDetail"
        anchors.left: valueText.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        width: Math.min(implicitWidth, parent.width * 0.45)
        text: resultValue.detail
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: OrviColor.secondary
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    OrviSymbol {
        id: copySymbol

        objectName: "copySymbol"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: resultValue.copied ? "checkmark" : "doc.on.doc"
        pointSize: 12
        color: resultValue.copied ? "#30d158" : OrviColor.tertiary
    }
}
