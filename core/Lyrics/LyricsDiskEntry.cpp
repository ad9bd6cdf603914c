/*
 * Turns a lyrics lookup into a disk cache record, writes it as JSON and reads it back with strict
 * checks. It also holds the cache policy: normalised keys, file names hashed from them, freshness
 * by kind, and eviction of the oldest files. A lookup flows through from then encoded; a cached
 * file flows through decode, isFresh and result. The diagnostics labels map any result, or none,
 * to a display string.
 */
#include "core/Lyrics/LyricsDiskEntry.hpp"

#include "core/Text/EnumTable.hpp"
#include "core/Text/OutsideText.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// These strings are written to and read from the kind field; decode rejects any other value.
constexpr auto kinds = enumTable<LyricsDiskEntry::Kind>({{LyricsDiskEntry::Kind::lyrics, u"lyrics"},
    {LyricsDiskEntry::Kind::instrumental, u"instrumental"}, {LyricsDiskEntry::Kind::notFound, u"notFound"}});

// Only a grapheme's first code point decides, joining a surrogate pair first, so a letter followed
// by combining marks counts as a letter.
bool isLetterOrNumber(QStringView grapheme)
{
    const char32_t cp = grapheme.size() > 1 && grapheme[0].isHighSurrogate()
        ? QChar::surrogateToUcs4(grapheme[0], grapheme[1])
        : grapheme[0].unicode();
    return QChar::isLetterOrNumber(cp);
}

} // namespace

LyricsDiskEntry LyricsDiskEntry::make(
    Kind kind, std::optional<QString> synced, std::optional<QString> plain, const QDateTime &savedAt)
{
    // Every entry made here gets version 1, and its time is stored in UTC.
    return {1, kind, std::move(synced), std::move(plain), savedAt.toUTC()};
}

LyricsDiskEntry LyricsDiskEntry::from(const std::optional<LRCLIBTrack> &track, const QDateTime &savedAt)
{
    if (!track)
        return make(Kind::notFound, std::nullopt, std::nullopt, savedAt);
    // Both texts are kept as the record had them, so result can later choose between them again.
    switch (LyricsResult::map(track).kind) {
    case LyricsResult::Kind::synced:
    case LyricsResult::Kind::plain:
        return make(Kind::lyrics, track->syncedLyrics, track->plainLyrics, savedAt);
    case LyricsResult::Kind::instrumental:
        return make(Kind::instrumental, std::nullopt, std::nullopt, savedAt);
    case LyricsResult::Kind::notFound:
        break;
    }
    // Reached for notFound and for any value outside the enumerators.
    return make(Kind::notFound, std::nullopt, std::nullopt, savedAt);
}

LyricsResult LyricsDiskEntry::result() const
{
    switch (kind) {
    case Kind::instrumental:
        return LyricsResult::instrumental();
    case Kind::notFound:
        return LyricsResult::notFound();
    case Kind::lyrics:
        break;
    }
    // Rebuilds a record carrying only the saved texts, so LyricsResult::map decides between synced
    // and plain.
    LRCLIBTrack record;
    record.instrumental = false;
    record.plainLyrics = plain;
    record.syncedLyrics = synced;
    return LyricsResult::map(record);
}

QByteArray LyricsDiskEntry::encoded() const
{
    // Written member by member to keep the record's own order; each value is encoded by the JSON
    // writer itself.
    const auto value = [](const QJsonValue &v) {
        // Encodes the value as a one-element compact array, then strips the brackets to keep the
        // value's own escaping.
        const QByteArray array = QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact);
        return array.sliced(1, array.size() - 2);
    };
    // Keys go in the order version, kind, synced, plain, savedAt. Absent texts are left out
    // instead of written as null.
    QByteArray json = "{\"version\":" + value(version) + ",\"kind\":" + value(kinds.rawValue(kind));
    if (synced)
        json += ",\"synced\":" + value(*synced);
    if (plain)
        json += ",\"plain\":" + value(*plain);
    // savedAt is written as seconds since the epoch with a fraction: 1500 ms becomes 1.5.
    return json + ",\"savedAt\":" + value(double(savedAt.toMSecsSinceEpoch()) / 1000.0) + '}';
}

std::optional<LyricsDiskEntry> LyricsDiskEntry::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value("version"_L1);
    const QJsonValue kind = object.value("kind"_L1);
    const QJsonValue savedAt = object.value("savedAt"_L1);
    // The version must be a whole number. savedAt must be finite and at most 1e13 seconds, so its
    // millisecond count fits in qint64.
    if (!version.isDouble() || version.toDouble() != std::trunc(version.toDouble()) || !kind.isString()
        || !savedAt.isDouble() || !std::isfinite(savedAt.toDouble()) || std::abs(savedAt.toDouble()) > 1e13)
        return std::nullopt;
    const auto parsedKind = kinds.fromRaw(kind.toString());
    if (!parsedKind)
        return std::nullopt;
    LyricsDiskEntry entry;
    // The clamp keeps the conversion to int defined for absurd versions.
    entry.version = int(std::clamp(version.toDouble(), -1e9, 1e9));
    entry.kind = *parsedKind;
    entry.savedAt = QDateTime::fromMSecsSinceEpoch(qint64(std::round(savedAt.toDouble() * 1000)), Qt::UTC);
    // A string is kept and a missing or null value leaves the field empty; any other type rejects
    // the whole entry.
    for (auto [name, field] :
        {std::pair {"synced"_L1, &entry.synced}, std::pair {"plain"_L1, &entry.plain}}) {
        const QJsonValue value = object.value(name);
        if (value.isString())
            *field = value.toString();
        else if (!value.isUndefined() && !value.isNull())
            return std::nullopt;
    }
    return entry;
}

namespace LyricsCachePolicy {

// After folding and lower-casing, each run of graphemes that are not letters or numbers becomes
// one space between words, with none at either end: "ac/dc" becomes "ac dc".
QString normalize(const QString &text)
{
    const QString folded = UserText::foldedForSearch(text).toLower();
    QString result;
    result.reserve(folded.size());
    bool gap = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, folded);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QStringView grapheme = QStringView(folded).sliced(start, end - start);
        start = end;
        if (grapheme.isEmpty())
            continue;
        if (!isLetterOrNumber(grapheme)) {
            gap = true;
            continue;
        }
        if (gap && !result.isEmpty())
            result += u' ';
        gap = false;
        result += grapheme;
    }
    return result;
}

QString key(const QString &artist, const QString &title, std::optional<double> duration)
{
    QString part = u"-"_s;
    // The duration is rounded to whole seconds (215.6 gives 216). A missing, non-finite,
    // non-positive or qint64-overflowing duration gives "-".
    if (duration && std::isfinite(*duration) && *duration > 0 && *duration < 9.2e18)
        part = QString::number(qint64(std::round(*duration)));
    // Folded to their first characters only, as every other comparison of names.
    return normalize(OutsideText::bounded(artist)) + u'|' + normalize(OutsideText::bounded(title)) + u'|'
        + part;
}

QString key(const TrackQuery &query)
{
    return key(query.artist, query.title, query.duration);
}

QString fileName(const QString &key)
{
    // XORs each UTF-8 byte into a 64-bit value and multiplies, wrapping on overflow. The hex
    // result is padded to 16 digits, so every name has the same length.
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : key.toUtf8()) {
        hash ^= quint64(quint8(byte));
        hash *= 0x100000001b3ULL;
    }
    return QString::number(hash, 16).rightJustified(16, u'0') + u".json"_s;
}

double ttl(LyricsDiskEntry::Kind kind)
{
    // Not-found entries expire on their own TTL; every other kind uses the found TTL.
    return kind == LyricsDiskEntry::Kind::notFound ? notFoundTTL : foundTTL;
}

bool isFresh(const LyricsDiskEntry &entry, const QDateTime &now)
{
    // An entry saved after now has a negative age and counts as stale.
    const double age = double(entry.savedAt.msecsTo(now)) / 1000.0;
    return age >= 0 && age < ttl(entry.kind);
}

// Removes the oldest files first, stopping once both the byte total and the entry count are within
// limits. Negative sizes count as 0, and the stable sort keeps equal times in input order. E.g.
// five files with maxEntries 3 and bytes within limit gives the two oldest names.
QList<QString> evictions(const QList<FileInfo> &files, qint64 maxBytes, int maxEntries)
{
    qint64 total = 0;
    for (const FileInfo &file : files)
        total += std::max<qint64>(0, file.bytes);
    qsizetype count = files.size();
    QList<FileInfo> sorted = files;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const FileInfo &a, const FileInfo &b) { return a.modified < b.modified; });
    QList<QString> names;
    for (const FileInfo &file : sorted) {
        if (total <= maxBytes && count <= maxEntries)
            break;
        names.append(file.name);
        total -= std::max<qint64>(0, file.bytes);
        --count;
    }
    return names;
}

} // namespace LyricsCachePolicy

namespace LyricsDiagnosticsLabel {

QString kind(const std::optional<LyricsResult> &result)
{
    // No result gets the same label as a not-found one.
    if (!result)
        return u"sem letra"_s;
    switch (result->kind) {
    case LyricsResult::Kind::synced:
        return u"letra sincronizada"_s;
    case LyricsResult::Kind::plain:
        return u"letra sem sincronia"_s;
    case LyricsResult::Kind::instrumental:
        return u"instrumental"_s;
    case LyricsResult::Kind::notFound:
        break;
    }
    return u"sem letra"_s;
}

} // namespace LyricsDiagnosticsLabel

} // namespace orvi
