#pragma once

// The recorded focus loops are WAV files: where a file's samples lie and how they are written, read
// from its RIFF chunks, and the conversion of its frames into the stereo floats the output plays.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <expected>
#include <functional>

namespace orvi::WaveFile {

struct Format {
    int channels = 0; // 1 or 2
    int sampleRate = 0;
    int bitsPerSample = 0; // 8, 16, 24 or 32 for integers; 32 for floats
    bool isFloat = false;

    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
    friend bool operator==(const Format &, const Format &) = default;
};

struct Layout {
    Format format;
    qint64 dataOffset = 0;
    // As the file declares it: a file cut short holds fewer.
    qint64 dataBytes = 0;

    qint64 frameCount() const { return dataBytes / format.bytesPerFrame(); }
    friend bool operator==(const Layout &, const Layout &) = default;
};

// Up to `size` bytes of the file from `offset`: fewer at its end, none past it.
using Reader = std::function<QByteArray(qint64 offset, qint64 size)>;

// The layout, or why the file is not a WAV that Orvi plays (a text for the user, without a final point).
std::expected<Layout, QString> layout(const Reader &read);

// Writes the whole frames of `data` as interleaved stereo floats from `out` on; a mono frame goes to
// both channels. `out` holds two floats per whole frame.
void toStereoFloat(const Format &format, QByteArrayView data, float *out);

} // namespace orvi::WaveFile
