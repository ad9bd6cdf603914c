/*
 * Finds where a WAV file's format and samples lie by walking its RIFF chunks through a
 * caller-supplied Reader, and converts raw frames into interleaved stereo floats. layout() hands
 * the "fmt " chunk to parseFormat, which accepts only 8-, 16-, 24- or 32-bit integer PCM or 32-bit
 * float, mono or stereo, with a block align that matches. toStereoFloat relies on a Format that
 * passed those checks, since sampleAt picks its decoding from bitsPerSample and isFloat. Failures
 * come back as Portuguese texts meant for the user.
 */
#include "core/Pomodoro/WaveFile.hpp"

#include <QtEndian>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi::WaveFile {

namespace {
constexpr quint16 pcmCode = 1;
constexpr quint16 floatCode = 3;
constexpr quint16 extensibleCode = 0xFFFE;
constexpr qint64 chunkHeaderBytes = 8;
constexpr qint64 plainFormatBytes = 16;
// The extensible form carries the real code at the start of its sub-format, 24 bytes in.
constexpr qint64 extensibleFormatBytes = 26;
constexpr qint64 subFormatOffset = 24;
constexpr int highestSampleRate = 384000;

// Reads without a bounds check, so at least 2 bytes must exist from `at`; parseFormat's size
// checks ensure this before each read.
quint16 le16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

QString unsupported()
{
    return u"codificação não suportada: o Orvi toca WAV PCM de 8, 16, 24 ou 32 bits ou float de 32 bits, "
           u"mono ou estéreo"_s;
}

// The standard WAV fmt layout: format code at 0, channels at 2, sample rate at 4, block align at
// 12 and bits per sample at 14.
std::expected<Format, QString> parseFormat(QByteArrayView chunk)
{
    if (chunk.size() < plainFormatBytes)
        return std::unexpected(u"o formato do WAV está incompleto"_s);
    quint16 code = le16(chunk, 0);
    if (code == extensibleCode) {
        if (chunk.size() < extensibleFormatBytes)
            return std::unexpected(u"o formato do WAV está incompleto"_s);
        code = le16(chunk, subFormatOffset);
    }
    Format format;
    format.channels = le16(chunk, 2);
    format.bitsPerSample = le16(chunk, 14);
    format.isFloat = code == floatCode;
    const quint32 rate = le32(chunk, 4);
    const quint16 blockAlign = le16(chunk, 12);
    // Code 1 with 16 bits counts as integer PCM, and code 3 with 32 bits as float; code 3 with 64
    // bits, or code 1 with 12 bits, is rejected.
    const bool integer = code == pcmCode
        && (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24
            || format.bitsPerSample == 32);
    const bool floating = format.isFloat && format.bitsPerSample == 32;
    // Block align must equal channels × bytes per sample, so 16-bit stereo needs exactly 4. This
    // is what lets toStereoFloat step through frames with bytesPerFrame().
    if ((!integer && !floating) || format.channels < 1 || format.channels > 2 || rate == 0
        || rate > highestSampleRate || blockAlign != format.bytesPerFrame())
        return std::unexpected(unsupported());
    format.sampleRate = int(rate);
    return format;
}

// 8-bit samples are unsigned and centred on 128, so byte 0 gives -1.0, 128 gives 0 and 255 gives
// about 0.992. The 16-bit and 24-bit cases divide by 2^15 and 2^23 to land in [-1, 1).
float sampleAt(const Format &format, const char *at)
{
    switch (format.bitsPerSample) {
    case 8:
        return (float(quint8(*at)) - 128.0f) / 128.0f;
    case 16:
        return float(qFromLittleEndian<qint16>(at)) / 32768.0f;
    // The three bytes fill bits 8 to 31, and the arithmetic shift right brings back the sign. For
    // example, bytes 00 00 80 give 0x80000000 >> 8 = -8388608, which becomes -1.0.
    case 24: {
        // Sign-extended from the top byte.
        const qint32 value = qint32(quint32(quint8(at[0])) << 8 | quint32(quint8(at[1])) << 16
                                 | quint32(quint8(at[2])) << 24)
            >> 8;
        return float(value) / 8388608.0f;
    }
    default:
        break;
    }
    // Only 32-bit samples reach this point. Float data is taken as it is; integer data is divided
    // by 2^31 in double before it is narrowed to float.
    if (format.isFloat)
        return qFromLittleEndian<float>(at);
    return float(double(qFromLittleEndian<qint32>(at)) / 2147483648.0);
}
} // namespace

std::expected<Layout, QString> layout(const Reader &read)
{
    // The 12 bytes hold "RIFF", the RIFF size and "WAVE"; the RIFF size is not used.
    const QByteArray head = read(0, 12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.sliced(8, 4) != "WAVE")
        return std::unexpected(u"não é um arquivo WAV"_s);
    std::optional<Format> format;
    std::optional<std::pair<qint64, qint64>> data;
    qint64 offset = head.size();
    // Stops as soon as both chunks have been seen, so anything after them is never read. A second
    // "fmt " chunk that comes before "data" replaces the first.
    while (!format || !data) {
        const QByteArray header = read(offset, chunkHeaderBytes);
        // A short header means the file has ended. The loop then stops, and a missing chunk is
        // reported below.
        if (header.size() < chunkHeaderBytes)
            break;
        const qint64 size = le32(header, 4);
        const qint64 body = offset + chunkHeaderBytes;
        if (header.startsWith("fmt ")) {
            // Reads at most 26 bytes, which is enough for the extensible sub-format code; a
            // shorter chunk fails parseFormat's length checks as incomplete.
            const auto parsed = parseFormat(read(body, std::min(size, extensibleFormatBytes)));
            if (!parsed)
                return std::unexpected(parsed.error());
            format = *parsed;
        } else if (header.startsWith("data")) {
            // Keeps the size the file declares, even when the file is shorter than that.
            data = std::pair {body, size};
        }
        // Chunks of odd size are followed by one pad byte.
        offset = body + size + (size & 1);
    }
    // Also reached when the file ends before either chunk appears.
    if (!format || !data)
        return std::unexpected(u"o WAV não tem formato ou dados"_s);
    return Layout {*format, data->first, data->second};
}

void toStereoFloat(const Format &format, QByteArrayView data, float *out)
{
    const int frameBytes = format.bytesPerFrame();
    const int sampleBytes = format.bitsPerSample / 8;
    // Integer division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames and
    // leave 2 bytes unread.
    const qsizetype frames = data.size() / frameBytes;
    const char *at = data.data();
    for (qsizetype i = 0; i < frames; ++i, at += frameBytes) {
        // The left (or only) sample is written to both outputs for mono, so `out` always advances
        // by two floats per frame.
        const float left = sampleAt(format, at);
        *out++ = left;
        *out++ = format.channels == 2 ? sampleAt(format, at + sampleBytes) : left;
    }
}

} // namespace orvi::WaveFile
