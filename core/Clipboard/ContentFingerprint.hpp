#pragma once

// Content identities of the clipboard: the 64-bit FNV-1a hash of bytes, written as 16 lower-case
// hexadecimal digits. With a kind prefix it is the history's de-duplication key and the stem of
// blob file names.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace orvi::ContentFingerprint {

inline constexpr std::uint64_t offsetBasis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t prime = 0x100000001b3ULL;

std::uint64_t fnv1a64(QByteArrayView bytes);

// Exactly 16 digits 0-9a-f, most significant first.
QString hexText(std::uint64_t hash);

QString hex(QByteArrayView bytes);

// The hash of the text's UTF-8 bytes, taken as stored: no trimming, folding or normalisation.
QString hex(QStringView text);

} // namespace orvi::ContentFingerprint
