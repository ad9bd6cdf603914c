#pragma once

// What went wrong with the file that keeps the user's preferences, with the line the diagnostics
// log gets and, for a problem found while loading, the notice the user sees.

#include <QString>

namespace orvi {

struct SettingsFileProblem {
    enum class Kind {
        // The file exists but cannot be read: Orvi runs on the defaults and writes nothing.
        unreadable,
        // The file is larger than the limit: left as it is, like an unreadable one.
        tooLarge,
        // The file is not ours to read: set aside under `fileName`, or kept in place (and nothing
        // written) when `fileName` is empty because it could not be moved.
        corrupt,
        writeFailed,
    };

    Kind kind = Kind::unreadable;
    // The system's reason (unreadable, writeFailed).
    QString reason;
    // The set-aside copy's file name (corrupt).
    QString fileName;
    // The file's size in bytes (tooLarge).
    qint64 size = 0;

    friend bool operator==(const SettingsFileProblem &, const SettingsFileProblem &) = default;

    static SettingsFileProblem unreadable(const QString &reason) { return {Kind::unreadable, reason, {}, 0}; }
    static SettingsFileProblem tooLarge(qint64 size) { return {Kind::tooLarge, {}, {}, size}; }
    static SettingsFileProblem corrupt(const QString &fileName) { return {Kind::corrupt, {}, fileName, 0}; }
    static SettingsFileProblem writeFailed(const QString &reason)
    {
        return {Kind::writeFailed, reason, {}, 0};
    }

    QString logText() const;
    // Whether the user is told with a notice: only what loading found.
    bool needsNotice() const { return kind != Kind::writeFailed; }
    QString noticeTitle() const;
    QString noticeText() const;
};

} // namespace orvi
