#pragma once

// An audio output in memory: tests read what plays and at which level, refuse starts, stop it as the
// system would, and change the output device.

#include "platform/AudioOutput.hpp"

#include <QList>

namespace orvi {

class SimAudioOutput final : public AudioOutput {
public:
    std::expected<void, QString> startNoise(NoiseKind kind) override
    {
        ++starts;
        if (startFailure)
            return std::unexpected(*startFailure);
        playing = kind;
        loop.reset();
        level = 0;
        return {};
    }
    std::expected<void, QString> startLoop(std::shared_ptr<const AudioBuffer> buffer) override
    {
        ++starts;
        if (startFailure)
            return std::unexpected(*startFailure);
        playing.reset();
        loop = std::move(buffer);
        level = 0;
        return {};
    }
    void setLevel(double value) override { level = value; }
    void stop() override
    {
        playing.reset();
        loop.reset();
    }
    bool isRunning() const override { return playing.has_value() || loop; }
    std::expected<void, QString> ringBell(double volume) override
    {
        if (bellFailure)
            return std::unexpected(*bellFailure);
        bells.append(volume);
        return {};
    }

    // What the system does behind Orvi's back.
    void systemStopped() { stop(); }
    void changeOutput() { m_outputChanged.notify(); }

    // The noise that plays, or the recording that loops.
    std::optional<NoiseKind> playing;
    std::shared_ptr<const AudioBuffer> loop;
    double level = 0;
    int starts = 0;
    std::optional<QString> startFailure;
    std::optional<QString> bellFailure;
    QList<double> bells;
};

} // namespace orvi
