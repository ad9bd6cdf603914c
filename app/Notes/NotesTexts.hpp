#pragma once

// The texts the notes tab shows about its folder and its open note: paths as the user writes
// them, the note files a listing leaves out, the recovery notice, the save status, why a note
// cannot be edited and the alert about text that cannot be saved at quit; and the category the notes' log
// lines go under.

#include "core/Notes/NoteSaveState.hpp"
#include "platform/Alerts.hpp"
#include "platform/NoteFiles.hpp"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::NotesTexts {

inline const QString logCategory = QStringLiteral("notas");

// Empty when the listing left nothing out.
QString leftOut(const NoteListing &listing);
// Where the recovery copies still on disk are (`present`, in `folders`), and how many of those
// remembered are gone; empty when none was remembered.
QString recoveryNotice(
    const QStringList &present, const QStringList &folders, qsizetype gone, const QString &home);
QString saveStatus(const NoteSaveState &state);
// The reason with its first letter upper-cased; empty when there is none.
QString readOnlyDetail(const std::optional<QString> &reason);
// The alert at quit when not even a recovery copy could keep the open note's text: its buttons
// copy the text to the clipboard (the first), or leave without it.
AlertRequest unsavedAtQuit();
// The alert once the text is on the clipboard and no clipboard manager took it: its buttons end
// Orvi (the first), or go back to it.
AlertRequest pasteBeforeQuit();
// What the panel tells when neither alert could be shown and the text is on the clipboard only.
AlertRequest onTheClipboardOnly();

} // namespace orvi::NotesTexts
