import QtQuick
import QtQuick.Controls.Basic
import Orvi

// A sheet over the settings window, shown while `shown` and its page is hosted: a title bar with
// "Fechar" (also Esc), a hairline, then the hosted page.
Popup {
    id: sheet

    required property SettingsPageRegistry pages
    required property string sheetId
    property bool shown
    property int rendering: OrviEnvironment.Solid
    property real blackOpacity: 1
    readonly property bool hosted: pages.revision >= 0 && pages.hasSheet(sheetId)
    signal closeRequested

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : OrviSettingsStyle.sheetWidth, OrviSettingsStyle.sheetWidth)
    height: Math.min(parent ? parent.height - 40 : OrviSettingsStyle.sheetHeight, OrviSettingsStyle.sheetHeight)
    modal: true
    padding: 0
    visible: shown && hosted
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        if (sheet.shown)
            sheet.closeRequested();
    }

    background: OrviSurface {
        rendering: sheet.rendering
        blackOpacity: sheet.blackOpacity
        expanded: true
        radius: OrviSettingsStyle.radius
    }

    // A child of the popup's content rather than its deferred contentItem, which may hold no ids.
    Column {
        width: sheet.availableWidth

        Item {
            width: parent.width
            height: closeButton.implicitHeight + 24

            Text {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.pages.sheetTitle(sheet.sheetId)
                textFormat: Text.PlainText
                color: OrviColor.primary
                font.pixelSize: OrviSettingsStyle.headlineSize
                font.weight: Font.DemiBold
            }
            SettingsButton {
                id: closeButton

                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: "Fechar"
                onClicked: sheet.closeRequested()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: OrviColor.hairline
        }
        Loader {
            width: parent.width
            height: sheet.height - closeButton.implicitHeight - 25
            active: sheet.visible
            Component.onCompleted: {
                // The sheet's inputs as the initial values of its view's required properties.
                const properties = {};
                for (const input of sheet.pages.sheetInputs(sheet.sheetId))
                    properties[input.name] = input.object;
                setSource(sheet.pages.sheetComponent(sheet.sheetId), properties);
            }
        }
    }
}
