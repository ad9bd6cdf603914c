/*
 * Computes 64-bit FNV-1a over raw bytes and renders the result as fixed-width lower-case hex; the
 * text overload hashes the text's UTF-8 encoding.
 */
#include "core/Clipboard/ContentFingerprint.hpp"

namespace orvi::ContentFingerprint {

std::uint64_t fnv1a64(QByteArrayView bytes)
{
    std::uint64_t hash = offsetBasis;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= prime;
    }
    return hash;
}

QString hexText(std::uint64_t hash)
{
    static constexpr char digits[] = "0123456789abcdef";
    // Filled with zeros and written from the last digit leftward, four bits per step, so 0x1f
    // gives "000000000000001f".
    QString out(16, QLatin1Char('0'));
    for (int i = 15; i >= 0; --i) {
        out[i] = QLatin1Char(digits[hash & 0xf]);
        hash >>= 4;
    }
    return out;
}

QString hex(QByteArrayView bytes)
{
    return hexText(fnv1a64(bytes));
}

QString hex(QStringView text)
{
    return hex(QByteArrayView(text.toUtf8()));
}

} // namespace orvi::ContentFingerprint
