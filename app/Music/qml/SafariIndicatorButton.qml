import QtQuick
import QtQuick.Templates as T
import Orvi

// The tab reader's small glyph: amber when something asks for the user's action, grey for a
// remark; a click opens or closes the help card. Hidden, it draws nothing and takes no room.
T.AbstractButton {
    id: control

    // A MusicTabModel.Indicator.
    required property int indicatorState
    readonly property bool attention: indicatorState === MusicTabModel.Attention
    readonly property string tip: attention ? "Safari precisa de atenção. Tocar para ver o motivo."
                                            : "Aviso do Safari. Tocar para ver."

    // Asks the owner of the help card's flag to flip it.
    signal toggleRequested

    objectName: "safariIndicator"
    visible: indicatorState !== MusicTabModel.Hidden
    width: visible ? implicitWidth : 0
    implicitWidth: glyph.width + 4
    implicitHeight: glyph.height + 4
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: tip
    onClicked: control.toggleRequested()

    OrviSymbol {
        id: glyph

        objectName: "safariIndicatorGlyph"
        anchors.centerIn: parent
        pointSize: 12
        name: control.attention ? "exclamationmark.circle.fill" : "info.circle"
        color: control.attention ? Qt.rgba(1, 0.72, 0.2, 1) : OrviColor.tertiary
    }

    OrviToolTip {
        visible: control.hovered
        text: control.tip
    }
}
