import QtQuick
import Orvi

// The clipboard tab's page while it holds only the notes settings.
OrviSettingsPage {
    id: page

    required property NotesModel model

    objectName: "notesPage"

    NotesSettingsCards {
        model: page.model
    }
}
