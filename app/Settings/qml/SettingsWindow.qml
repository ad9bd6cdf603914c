import QtQuick
import Orvi

// The settings window, "Ajustes do Orvi": its content is the settings view.
Window {
    id: window

    required property SettingsViewModel viewModel
    // What an alert that could not open had to say; none in runs without it.
    property DialogNotice notice

    title: "Ajustes do Orvi"
    // Closing only hides: the same window comes back with its size, place and state.
    onClosing: close => {
        close.accepted = false;
        window.hide();
    }
    color: "black"

    SettingsView {
        objectName: "settingsView"
        anchors.fill: parent
        viewModel: window.viewModel
    }

    // Over the page, at its foot, until dismissed; loaded by its file, handed its notice.
    Loader {
        objectName: "dialogNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: window.notice !== null && window.notice.shown
        onActiveChanged: {
            if (active)
                setSource("qrc:/qt/qml/Orvi/Support/qml/DialogNoticeBar.qml", { notice: window.notice });
        }
    }
}
