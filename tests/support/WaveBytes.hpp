#pragma once

// WAV files written byte by byte, so tests hold exactly the header and samples they mean.

#include <QByteArray>
#include <QtEndian>

namespace orvi::test {

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

// The 16 bytes of a plain format chunk: code 1 for integers, 3 for floats.
inline QByteArray formatBody(quint16 code, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 blockAlign = quint16(channels * bits / 8);
    return le16(code) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

// A RIFF/WAVE file of these chunks in this order.
inline QByteArray wave(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// Little-endian 16-bit samples.
inline QByteArray samples16(std::initializer_list<qint16> values)
{
    QByteArray bytes;
    for (qint16 v : values)
        bytes += le16(quint16(v));
    return bytes;
}

} // namespace orvi::test
