/*
 * Builds the display text of attempts and steps, maps a service record to a LyricsResult, plans
 * the ordered attempts for a track and composes the diagnostics line. describe joins the text of
 * each recorded step, and those step labels come from LyricsAttempt::label.
 */
#include "core/Lyrics/LyricsLookup.hpp"

#include "core/Lyrics/LRCLIBMatcher.hpp"
#include "core/Lyrics/LyricsEndpoint.hpp"
#include "core/Lyrics/TitleNormalizer.hpp"
#include "core/Text/NumberText.hpp"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

QString LyricsAttempt::label() const
{
    QStringList parts;
    switch (kind) {
    case Kind::get:
        parts = {u"título"_s, u"artista"_s};
        // The album is named only when present and non-empty. The duration is named only when it
        // lies within 1–3600 s, and it is rounded, so 214.6 gives "duração=215s".
        if (query.album && !query.album->isEmpty())
            parts.append(u"álbum"_s);
        if (query.duration && *query.duration >= 1 && *query.duration <= 3600)
            parts.append(u"duração="_s + QString::number(qint64(std::round(*query.duration))) + u's');
        break;
    case Kind::search:
        parts = {u"track_name"_s, u"artist_name"_s};
        break;
    case Kind::searchText:
        parts = {u"q"_s};
        break;
    }
    if (normalized)
        parts.append(u"título normalizado"_s);
    // Both search kinds use the same path and differ only in the listed parameters.
    return (kind == Kind::get ? u"/api/get"_s : u"/api/search"_s) + u" ["_s + parts.join(u", "_s) + u']';
}

QString LookupStep::text() const
{
    QString line = label;
    // Each optional piece is appended only when set, always in the order status, count, note.
    if (status)
        line += u" → HTTP "_s + QString::number(*status);
    if (resultCount)
        line += u", "_s + NumberText::counted(*resultCount, u"resultado", u"resultados");
    if (note)
        line += u", "_s + *note;
    return line;
}

LyricsResult LyricsResult::map(const std::optional<LRCLIBTrack> &track)
{
    if (!track)
        return notFound();
    if (LRCLIBMatcher::hasText(track->syncedLyrics)) {
        LyricsDocument document = LRCParser::parse(*track->syncedLyrics);
        // LRC text that parses without timing falls through to the plain text rather than ending
        // the mapping.
        if (document.isSynced)
            return synced(std::move(document));
    }
    if (LRCLIBMatcher::hasText(track->plainLyrics))
        return plain(*track->plainLyrics);
    // With no usable text, instrumental needs the flag set to true; a missing flag counts as
    // false.
    return track->instrumental.value_or(false) ? instrumental() : notFound();
}

namespace LyricsLookupPlanner {

QList<LyricsAttempt> plan(const TrackQuery &query)
{
    using Kind = LyricsAttempt::Kind;
    // The first two attempts always use the query as given. The plan holds five attempts when
    // cleaning changes the track and three otherwise.
    QList<LyricsAttempt> attempts {{Kind::get, query, false}, {Kind::search, query, false}};
    if (const auto normalized = TitleNormalizer::normalizedQuery(query)) {
        attempts.append({Kind::get, *normalized, true});
        attempts.append({Kind::search, *normalized, true});
        attempts.append({Kind::searchText, *normalized, true});
    } else {
        // Without a cleaned track, the free-text search uses the original query.
        attempts.append({Kind::searchText, query, false});
    }
    return attempts;
}

} // namespace LyricsLookupPlanner

namespace LyricsDiagnostics {

QString describe(bool enabled, const QString &stateLabel, const std::optional<LyricsLookupResult> &lookup)
{
    // When disabled, the state and lookup are ignored.
    if (!enabled)
        return u"letras: desligadas (nenhuma consulta ao "_s + LyricsEndpoint::host + u')';
    QString line = u"letras: ligadas; estado: "_s + stateLabel;
    if (!lookup)
        return line + u"; nenhuma busca feita ainda"_s;
    if (lookup->failure)
        line += u"; falha: "_s + lookup->failure->diagnosticText();
    // fromDisk is checked first because a disk hit also has fromCache set.
    if (lookup->fromDisk)
        line += u"; (resposta do cache em disco)"_s;
    else if (lookup->fromCache)
        line += u"; (resposta do cache em memória)"_s;
    if (!lookup->steps.isEmpty()) {
        QStringList texts;
        for (const LookupStep &step : lookup->steps)
            texts.append(step.text());
        line += u"; busca: "_s + texts.join(u" | "_s);
    } else if (!lookup->fromCache) {
        line += u"; sem passos registrados"_s;
    }
    return line;
}

} // namespace LyricsDiagnostics

} // namespace orvi
