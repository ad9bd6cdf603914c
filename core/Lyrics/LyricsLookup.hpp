#pragma once

// The vocabulary of one lyrics lookup: the plan of attempts, the step each attempt leaves, what
// was found and the one-line diagnostics of it all.

#include "core/LRC/LRCParser.hpp"
#include "core/LRCLIB/LRCLIBTrack.hpp"
#include "core/LRCLIB/TrackQuery.hpp"
#include "core/Lyrics/LyricsFailure.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct LyricsAttempt {
    enum class Kind { get, search, searchText };

    Kind kind = Kind::get;
    TrackQuery query;
    bool normalized = false;

    // "/api/get [título, artista, álbum, duração=215s]", "/api/search [q, título normalizado]".
    QString label() const;

    friend bool operator==(const LyricsAttempt &, const LyricsAttempt &) = default;
};

struct LookupStep {
    QString label;
    std::optional<int> status;
    std::optional<int> resultCount;
    std::optional<QString> note;

    // "/api/get [título, artista] → HTTP 200, 1 resultado(s), usado".
    QString text() const;

    friend bool operator==(const LookupStep &, const LookupStep &) = default;
};

// What the client's lookup took: a record, a failure, or neither (nothing found).
struct LyricsLookup {
    std::optional<LRCLIBTrack> track;
    std::optional<LyricsFailure> failure;
    QList<LookupStep> steps;

    friend bool operator==(const LyricsLookup &, const LyricsLookup &) = default;
};

struct LyricsResult {
    enum class Kind { synced, plain, instrumental, notFound };

    Kind kind = Kind::notFound;
    LyricsDocument document = {}; // synced
    QString plainText = {}; // plain

    static LyricsResult synced(LyricsDocument document) { return {Kind::synced, std::move(document), {}}; }
    static LyricsResult plain(QString text) { return {Kind::plain, {}, std::move(text)}; }
    static LyricsResult instrumental() { return {Kind::instrumental}; }
    static LyricsResult notFound() { return {Kind::notFound}; }

    // A service record as lyrics: synced when its LRC text parses as synced, else its plain text,
    // else instrumental when marked so, else not found.
    static LyricsResult map(const std::optional<LRCLIBTrack> &track);

    friend bool operator==(const LyricsResult &, const LyricsResult &) = default;
};

struct LyricsLookupResult {
    std::optional<LyricsResult> result;
    std::optional<LyricsFailure> failure;
    QList<LookupStep> steps;
    bool fromCache = false; // memory, negative or disk cache
    bool fromDisk = false;

    friend bool operator==(const LyricsLookupResult &, const LyricsLookupResult &) = default;
};

namespace LookupNote {
inline const QString used = QStringLiteral("usado");
inline const QString recordWithoutLyrics = QStringLiteral("registro sem letra");
inline const QString candidateChosen = QStringLiteral("candidato escolhido");
inline const QString empty = QStringLiteral("vazio");
inline const QString noneQualified
    = QStringLiteral("nenhum serviu (título/artista; duração ±3 s, ou ±10 s se título e artista idênticos)");
inline QString error(const LyricsFailure &failure)
{
    return QStringLiteral("erro: ") + failure.diagnosticText();
}
} // namespace LookupNote

namespace LyricsLookupPlanner {
// Get, search, then (when cleaning changes the track) get and search of the cleaned track, then
// the free-text search.
QList<LyricsAttempt> plan(const TrackQuery &query);
} // namespace LyricsLookupPlanner

namespace LyricsDiagnostics {
QString describe(bool enabled, const QString &stateLabel, const std::optional<LyricsLookupResult> &lookup);
} // namespace LyricsDiagnostics

} // namespace orvi
