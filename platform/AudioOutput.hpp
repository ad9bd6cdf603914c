#pragma once

// The sound card as the focus sounds use it: one endless stream (a generated noise or a recording
// played as a loop) whose level can move, and the end bell rung once. Failures come back as a reason
// for the user; a machine without an audio output is such a failure, never a crash.

#include "core/Pomodoro/AudioBuffer.hpp"
#include "core/Pomodoro/FocusSoundCatalog.hpp"
#include "platform/Subscription.hpp"

#include <QString>
#include <expected>
#include <memory>

namespace orvi {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts the noise of that kind at level 0, replacing any stream; the reason when it cannot.
    virtual std::expected<void, QString> startNoise(NoiseKind kind) = 0;
    // Starts the recording over and over without a gap, at level 0, replacing any stream.
    virtual std::expected<void, QString> startLoop(std::shared_ptr<const AudioBuffer> buffer) = 0;
    // 0 to 1; applies to the running stream.
    virtual void setLevel(double level) = 0;
    virtual void stop() = 0;
    // A stream was started and the system has not stopped it.
    virtual bool isRunning() const = 0;
    // Rings the bell once at that volume; the reason when it cannot.
    virtual std::expected<void, QString> ringBell(double volume) = 0;

    // The default output device changed (plugged, unplugged, switched).
    [[nodiscard]] Subscription onOutputChanged(std::function<void()> fn)
    {
        return m_outputChanged.subscribe(std::move(fn));
    }

protected:
    Notifier<> m_outputChanged;
};

} // namespace orvi
