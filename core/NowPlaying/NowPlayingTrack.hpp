#pragma once

// What a source reports as playing now: the one record every player, notification and feed
// produces, with its live position, its lyrics query and the identity that says whether two
// reports are the same song. A snapshot is one report: a track, or nothing playing.

#include "core/LRCLIB/TrackQuery.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvi {

struct NowPlayingTrack {
    QString title {};
    QString artist {}; // empty when the source gave none
    std::optional<QString> album {};
    std::optional<double> duration {}; // seconds
    bool isPlaying = false;
    double elapsedAtReference = 0; // seconds into the track at referenceDate
    QDateTime referenceDate {};
    double playbackRate = 1;
    std::optional<QString> sourceBundleID {}; // the player that reported the track
    std::optional<QByteArray> artworkData {}; // cover bytes delivered with the report (system feed)
    std::optional<QString> trackID {}; // the player's own id of the track
    std::optional<QString> artworkURL {}; // cover address given by the player

    // The position at `date`: running while playing at playbackRate, floored at 0, capped at a
    // positive duration.
    double elapsed(const QDateTime &date) const;
    TrackQuery query() const;
    // query().cacheKey(): play state, position, source and artwork take no part.
    QString identity() const;

    friend bool operator==(const NowPlayingTrack &, const NowPlayingTrack &) = default;
};

// One decoded report: a track (playing or paused), or the statement that nothing usable plays.
struct NowPlayingSnapshot {
    std::optional<NowPlayingTrack> track;

    static NowPlayingSnapshot nothing() { return {}; }
    static NowPlayingSnapshot of(NowPlayingTrack track) { return {std::move(track)}; }
    bool isNothing() const { return !track.has_value(); }

    friend bool operator==(const NowPlayingSnapshot &, const NowPlayingSnapshot &) = default;
};

} // namespace orvi
