#pragma once

// A whole recording held in memory to be played as a loop: interleaved stereo 32-bit float frames at
// the recording's sample rate.

#include <QtGlobal>
#include <vector>

namespace orvi {

struct AudioBuffer {
    static constexpr int channels = 2;

    int sampleRate = 0;
    std::vector<float> samples;

    qint64 frameCount() const { return qint64(samples.size()) / channels; }
};

} // namespace orvi
