#pragma once

// The system's file choosers.

#include <QString>
#include <functional>
#include <optional>

namespace orvi {

struct FolderPanelRequest {
    // The accept button's text.
    QString prompt;
    // What the chooser asks for.
    QString message;
};

class FilePanels {
public:
    virtual ~FilePanels() = default;
    // Asks for one folder (new folders may be made in the chooser); `done` gets its absolute path,
    // or nothing when the user cancels.
    virtual void chooseFolder(
        const FolderPanelRequest &request, std::function<void(std::optional<QString> path)> done)
        = 0;
};

} // namespace orvi
