#pragma once

// Where the open note's saving stands.

#include <QString>

namespace orvi {

struct NoteSaveState {
    enum class Kind { idle, pending, saved, failed };

    Kind kind = Kind::idle;
    // For failed only: the reason.
    QString message;

    static NoteSaveState failed(const QString &message) { return {Kind::failed, message}; }

    friend bool operator==(const NoteSaveState &, const NoteSaveState &) = default;
};

} // namespace orvi
