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

    Kind kind = Kind::writeFailed;
    // For writeFailed only: "renomear", "apagar", or the name of the system error of a failed write.
    QString detail;

    static NotesError writeFailed(const QString &detail) { return {Kind::writeFailed, detail}; }
    static NotesError of(Kind kind) { return {kind, QString()}; }

    QString message() const;

    friend bool operator==(const NotesError &, const NotesError &) = default;
};

} // namespace orvi
