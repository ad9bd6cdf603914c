import QtQuick
import Orvi

// The settings window, "Ajustes do Orvi": its content is the settings view.
Window {
    id: window

    required property SettingsViewModel viewModel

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
}
