#pragma once

// The system's file choosers. A chooser that could not be shown answers why instead: a
// Portuguese phrase the caller can show the user.

#include <QString>
#include <expected>
#include <functional>
#include <optional>

namespace orvi {

struct FolderPanelRequest {
    // The accept button's text.
    QString prompt;
    // What the chooser asks for.
    QString message;
    friend bool operator==(const FolderPanelRequest &, const FolderPanelRequest &) = default;
};

struct FilePanelRequest {
    QString title;
    // What the chooser says about the file.
    QString message;
    // Filter in Qt's form, e.g. "JSON (*.json)".
    QString nameFilter;
    // Suggested name of a file to save; unused when opening.
    QString suggestedName = {};
    friend bool operator==(const FilePanelRequest &, const FilePanelRequest &) = default;
};

// The chosen absolute path, nothing when the user cancelled, or why the chooser could not be shown.
using PanelChoice = std::expected<std::optional<QString>, QString>;
// Why a chooser asked for does not show yet (another of Orvi's dialogs is open, or the chooser is
// slow to come), a Portuguese phrase the caller shows where it was asked; an empty text once it
// shows. Never told for a chooser that shows promptly.
using PanelWaiting = std::function<void(const QString &why)>;

class FilePanels {
public:
    virtual ~FilePanels() = default;
    // Asks for one folder (new folders may be made in the chooser); `done` gets its absolute path,
    // or nothing when the user cancels.
    virtual void chooseFolder(
        const FolderPanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
        = 0;
    // Asks where to save one file (new folders may be made); `done` gets its absolute path, or
    // nothing when the user cancels.
    virtual void chooseSaveFile(
        const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
        = 0;
    // Asks for one existing file; `done` gets its absolute path, or nothing when the user cancels.
    virtual void chooseOpenFile(
        const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
        = 0;
};

} // namespace orvi
