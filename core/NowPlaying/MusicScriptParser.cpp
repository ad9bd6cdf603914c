/*
 * Splits a query-script reply at the separator and builds a track snapshot from the fields. number
 * turns text fields into doubles, and OutsideNumbers clamps them. The track id and artwork fields
 * may be absent, but a reply with fewer than six fields gives nothing.
 */
#include "core/NowPlaying/MusicScriptParser.hpp"

#include "core/NowPlaying/OutsideNumbers.hpp"
#include "core/Text/NumberText.hpp"
#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi::MusicScriptParser {

namespace {
// Spaces and tabs trimmed, a decimal comma read as a point; nothing when it is not a finite number.
std::optional<double> number(const QString &field)
{
    QString text = UserText::trimmedSpacesAndTabs(field);
    // Any white space still at either end after trimming spaces and tabs, such as a newline,
    // rejects the field instead of being parsed.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    // "3,5" becomes "3.5" before parsing.
    text.replace(u',', u'.');
    return NumberText::parseDouble(text);
}

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}
} // namespace

NowPlayingSnapshot parse(
    const QString &reply, const QString &bundleID, bool durationIsMilliseconds, const QDateTime &now)
{
    const QStringList fields = reply.split(separator);
    if (fields.size() < 6)
        return NowPlayingSnapshot::nothing();
    const QString state = UserText::trimmedSpacesAndTabs(fields[0]).toLower();
    if (state != u"playing"_s && state != u"paused"_s)
        return NowPlayingSnapshot::nothing();
    // The title is checked untrimmed, so a title of only spaces passes, while the state field is
    // trimmed and lower-cased.
    if (fields[1].isEmpty())
        return NowPlayingSnapshot::nothing();

    std::optional<double> duration;
    // With durationIsMilliseconds, "215000" gives 215 seconds. A zero, negative or unreadable
    // value leaves the duration empty.
    if (const auto raw = number(fields[4]); raw && *raw > 0) {
        // Checked again after the division: a tiny value can underflow to 0.
        const double seconds = durationIsMilliseconds ? *raw / 1000.0 : *raw;
        if (seconds > 0)
            duration = OutsideNumbers::duration(seconds);
    }
    // A missing, unreadable or non-finite position reads as 0.
    const double position = OutsideNumbers::position(number(fields[5]).value_or(0)).value_or(0);
    std::optional<QString> trackID;
    if (fields.size() >= 7)
        trackID = nonEmpty(fields[6].trimmed());
    std::optional<QString> artworkURL;
    if (fields.size() >= 8) {
        const QString art = fields[7].trimmed();
        // The literal text "missing value" is treated as no artwork address.
        if (art != u"missing value"_s)
            artworkURL = nonEmpty(art);
    }
    // Title and artist are kept untrimmed. The rate is fixed at 1 because the reply carries no
    // rate.
    return NowPlayingSnapshot::of(NowPlayingTrack {.title = fields[1],
        .artist = fields[2],
        .album = nonEmpty(fields[3]),
        .duration = duration,
        .isPlaying = state == u"playing"_s,
        .elapsedAtReference = position,
        .referenceDate = now,
        .playbackRate = 1,
        .sourceBundleID = bundleID,
        .artworkData = std::nullopt,
        .trackID = trackID,
        .artworkURL = artworkURL});
}

} // namespace orvi::MusicScriptParser
