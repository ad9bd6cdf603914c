/*
 * Decodes the two players' notification dictionaries into snapshots. text and number accept only
 * values already of the expected variant types, so a wrong-typed entry counts as missing instead
 * of being converted. Durations arrive in milliseconds and positions in seconds, and both pass
 * through OutsideNumbers.
 */
#include "core/NowPlaying/PlayerNotifications.hpp"

#include "core/NowPlaying/OutsideNumbers.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
std::optional<QString> text(const QVariantMap &info, const QString &key)
{
    const QVariant v = info.value(key);
    // Only an exact QString type passes, so a number stored under "Name" gives nothing rather than
    // its text.
    if (v.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

// Any numeric value (never a flag or a text); non-finite values count as missing.
std::optional<double> number(const QVariantMap &info, const QString &key)
{
    const QVariant v = info.value(key);
    // Bool and string types fall to the default case, so true or "1" never read as numbers.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> milliseconds(const QVariantMap &info, const QString &key)
{
    const auto ms = number(info, key);
    // 215000 gives 215.0 seconds. A missing, wrong-typed or non-finite entry gives no duration.
    return ms ? OutsideNumbers::duration(*ms / 1000.0) : std::nullopt;
}

double position(const QVariantMap &info)
{
    // The position is read in seconds, without division. When missing it becomes 0, and both
    // decoders use this same key.
    return OutsideNumbers::position(number(info, u"Playback Position"_s).value_or(0)).value_or(0);
}
} // namespace

NowPlayingSnapshot SpotifyNotification::snapshot(const QVariantMap &userInfo, const QDateTime &now)
{
    // A missing state stays none after transform. Comparing none with "stopped" or "playing" is
    // false, so a missing state passes the check below and yields a paused track.
    const std::optional<QString> state
        = text(userInfo, u"Player State"_s).transform([](const QString &s) { return s.toLower(); });
    const std::optional<QString> title = text(userInfo, u"Name"_s);
    // Only "stopped" is rejected; any other state text is accepted and gives a paused track unless
    // it is "playing".
    if (!title || title->isEmpty() || state == u"stopped"_s)
        return NowPlayingSnapshot::nothing();
    return NowPlayingSnapshot::of(NowPlayingTrack {.title = *title,
        .artist = text(userInfo, u"Artist"_s).value_or(QString()),
        .album = text(userInfo, u"Album"_s),
        .duration = milliseconds(userInfo, u"Duration"_s),
        .isPlaying = state == u"playing"_s,
        .elapsedAtReference = position(userInfo),
        .referenceDate = now,
        .playbackRate = 1,
        .sourceBundleID = bundleID,
        .artworkData = std::nullopt,
        .trackID = text(userInfo, u"Track ID"_s),
        .artworkURL = std::nullopt});
}

NowPlayingSnapshot AppleMusicNotification::snapshot(const QVariantMap &userInfo, const QDateTime &now)
{
    // A missing state becomes empty text, which fails the check below, so here a missing state
    // gives nothing, unlike the other decoder.
    const QString state = text(userInfo, u"Player State"_s).value_or(QString()).toLower();
    const std::optional<QString> title = text(userInfo, u"Name"_s);
    if (!title || title->isEmpty() || (state != u"playing"_s && state != u"paused"_s))
        return NowPlayingSnapshot::nothing();
    return NowPlayingSnapshot::of(NowPlayingTrack {.title = *title,
        .artist = text(userInfo, u"Artist"_s).value_or(QString()),
        .album = text(userInfo, u"Album"_s),
        .duration = milliseconds(userInfo, u"Total Time"_s),
        .isPlaying = state == u"playing"_s,
        .elapsedAtReference = position(userInfo),
        .referenceDate = now,
        .playbackRate = 1,
        .sourceBundleID = bundleID,
        .artworkData = std::nullopt,
        .trackID = std::nullopt,
        .artworkURL = std::nullopt});
}

} // namespace orvi
