#pragma once

// Why a note file operation failed, with the text the user sees.

#include <QString>

namespace orvi {

struct NotesError {
    enum class Kind {
        writeFailed,
        unsafeName,
        notFound,
        tooLarge,
        unreadable,
        // Another program wrote the file between the last read and the save, which left it as it was.
        changedMeanwhile,
    };
    // What a writeFailed was doing.
    enum class Step { save, rename, remove };

    Kind kind = Kind::writeFailed;
    // For writeFailed only.
    Step step = Step::save;
    // For writeFailed only: the system's error number (errno); 0 when the system gave none.
    int systemError = 0;

    static NotesError writeFailed(int systemError, Step step = Step::save)
    {
        return {Kind::writeFailed, step, systemError};
    }
    static NotesError of(Kind kind) { return {kind, Step::save, 0}; }

    QString message() const;
    // The message, with the system error's name for the log ("… [EROFS]").
    QString logText() const;

    // A system error's name ("EROFS"), or "errno" and the number.
    static QString errorName(int systemError);

    friend bool operator==(const NotesError &, const NotesError &) = default;
};

} // namespace orvi
