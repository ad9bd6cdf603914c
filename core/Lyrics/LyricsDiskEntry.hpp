#pragma once

// The lyrics disk cache's rules: one small JSON record per track (the service's texts, or the
// fact that it had none), its disk key and file name, how long it counts, and which files go when
// the folder is full.

#include "core/LRCLIB/TrackQuery.hpp"
#include "core/Lyrics/LyricsLookup.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct LyricsDiskEntry {
    enum class Kind { lyrics, instrumental, notFound };

    int version = 1;
    Kind kind = Kind::notFound;
    std::optional<QString> synced; // the LRC text as the service sent it
    std::optional<QString> plain;
    QDateTime savedAt;

    static LyricsDiskEntry make(
        Kind kind, std::optional<QString> synced, std::optional<QString> plain, const QDateTime &savedAt);
    static LyricsDiskEntry from(const std::optional<LRCLIBTrack> &track, const QDateTime &savedAt);
    // Read again through the same rules as a service record: blank texts read as not found.
    LyricsResult result() const;

    // {"version":1,"kind":"instrumental","savedAt":12.5}: compact, absent texts left out.
    QByteArray encoded() const;
    // Nothing when a required member is missing or of the wrong type, or the kind is unknown.
    static std::optional<LyricsDiskEntry> decode(const QByteArray &bytes);

    friend bool operator==(const LyricsDiskEntry &, const LyricsDiskEntry &) = default;
};

namespace LyricsCachePolicy {

inline constexpr double foundTTL = 2'592'000; // 30 days
inline constexpr double notFoundTTL = 43'200; // 12 hours
inline constexpr qint64 maxBytes = 5 * 1024 * 1024;
inline constexpr int maxEntries = 500;

struct FileInfo {
    QString name;
    qint64 bytes = 0;
    QDateTime modified;

    friend bool operator==(const FileInfo &, const FileInfo &) = default;
};

// Letters and numbers folded for case and accents, every other run one space, none at the ends.
QString normalize(const QString &text);
// "maria bethania|olhos nos olhos ao vivo|246": artist, title and rounded duration; no album.
QString key(const QString &artist, const QString &title, std::optional<double> duration);
QString key(const TrackQuery &query);
// FNV-1a 64 of the key's UTF-8 bytes in 16 hex digits, then ".json".
QString fileName(const QString &key);
double ttl(LyricsDiskEntry::Kind kind);
bool isFresh(const LyricsDiskEntry &entry, const QDateTime &now);
// Oldest first until both limits hold.
QList<QString> evictions(const QList<FileInfo> &files, qint64 maxBytes, int maxEntries);

} // namespace LyricsCachePolicy

namespace LyricsDiagnosticsLabel {
QString kind(const std::optional<LyricsResult> &result);
} // namespace LyricsDiagnosticsLabel

} // namespace orvi
