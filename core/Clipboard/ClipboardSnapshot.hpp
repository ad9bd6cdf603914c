#pragma once

// The JSON document the history file carries inside its vault: version, save time, policy and
// items, written compactly in that key order with whole-second UTC dates.

#include "core/Clipboard/ClipboardHistory.hpp"

#include <QByteArray>
#include <QDateTime>
#include <expected>

namespace orvi {

struct ClipboardSnapshotError {
    enum class Kind { newerVersion, corrupt };
    Kind kind = Kind::corrupt;
    qint64 version = 0; // newerVersion: the version found

    static ClipboardSnapshotError newerVersion(qint64 version) { return {Kind::newerVersion, version}; }
    static ClipboardSnapshotError corrupt() { return {Kind::corrupt, 0}; }
    // "corrupt" or "newerVersion(2)".
    QString text() const;

    friend bool operator==(const ClipboardSnapshotError &, const ClipboardSnapshotError &) = default;
};

struct ClipboardSnapshot {
    static constexpr qint64 currentVersion = 1;

    qint64 version = currentVersion;
    QDateTime savedAt;
    ClipboardPolicy policy;
    QList<ClipboardItem> items;

    friend bool operator==(const ClipboardSnapshot &, const ClipboardSnapshot &) = default;

    static ClipboardSnapshot fromHistory(const ClipboardHistory &history, const QDateTime &savedAt);
    // Not paused, and trimmed to the policy's limit (a snapshot may come from a larger limit).
    ClipboardHistory makeHistory() const;

    // Fails only for a value JSON cannot hold (a non-finite video duration).
    std::expected<QByteArray, QString> encoded() const;
    // newerVersion for any version above 1 (nothing else is read); corrupt for everything wrong.
    static std::expected<ClipboardSnapshot, ClipboardSnapshotError> decode(const QByteArray &json);
};

} // namespace orvi
