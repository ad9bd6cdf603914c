#pragma once

// The system Now Playing feed as the music model sees it: the current state, the failed sends that
// take its controls away, play/pause, its notice, and one callback on every change.

#include "core/MediaSources/SystemNowPlayingFeed.hpp"

#include <functional>
#include <optional>

namespace orvi {

class SystemNowPlayingSource {
public:
    virtual ~SystemNowPlayingSource() = default;
    virtual void start() = 0;
    // Stops the feed and clears its state.
    virtual void stop() = 0;
    virtual std::optional<SystemNowPlayingState> current() const = 0;
    virtual int sendFailures() const = 0;
    virtual void sendPlayPause() = 0;
    // The notice the music tab shows about the feed, if any.
    virtual std::optional<QString> notice(bool safariJSSeesPlaying) const = 0;
    // The feed's part of the music diagnostics summary.
    virtual QString summary() const = 0;

    // Called on the main thread after every change of the state.
    std::function<void()> onChange;
    // Called on the main thread when what `notice` reads may have changed without the state:
    // the switch, the stream's status, the last test.
    std::function<void()> onNoticeChange;
};

} // namespace orvi
