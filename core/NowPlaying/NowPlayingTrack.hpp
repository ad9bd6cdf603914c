#pragma once

// What a player reports as playing now.

#include <QString>
#include <optional>

namespace orvi {

struct NowPlayingTrack {
    QString title;
    QString artist;
    std::optional<QString> album;
    std::optional<double> duration; // seconds
    std::optional<QString> sourceBundleID; // the player that reported the track
    friend bool operator==(const NowPlayingTrack &, const NowPlayingTrack &) = default;
};

} // namespace orvi
