#pragma once

// The notes folder in use, and the notice when the user's chosen folder cannot be used.

#include <QString>
#include <optional>

namespace orvi {

struct NotesFolder {
    QString path;
    // True only when the user's chosen folder is the one in use.
    bool isCustom = false;
    std::optional<QString> note;

    friend bool operator==(const NotesFolder &, const NotesFolder &) = default;
};

} // namespace orvi
