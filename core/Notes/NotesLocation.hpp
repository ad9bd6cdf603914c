#pragma once

// Which folder holds the notes: the default one under Orvi's data folder, or the one the user chose
// while it exists.

#include "core/Notes/NotesFolder.hpp"

#include <functional>
#include <optional>

namespace orvi::NotesLocation {

// Orvi's data folder + "/Notes".
QString defaultPath(const QString &applicationSupport);

// The chosen folder ("~" and "~/…" expanded) when it is absolute and a folder exists there;
// otherwise the default one, with a notice when a choice was stored. The stored choice is never
// changed here.
NotesFolder resolve(const std::optional<QString> &userChoice, const QString &applicationSupport,
    const QString &home, const std::function<bool(const QString &path)> &directoryExists);

// Where a note's text goes when it cannot be written to its own folder at quit: Orvi's data
// folder + "/Notas recuperadas".
QString recoveryPath(const QString &applicationSupport);

// The notice given when the chosen folder cannot be used.
QString missingFolderNote();

} // namespace orvi::NotesLocation
