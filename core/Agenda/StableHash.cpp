/*
 * Hashes the UTF-8 bytes with 32-bit FNV-1a, where the unsigned multiply wraps modulo 2^32, and
 * prints eight zero-padded hex digits.
 */
#include "core/Agenda/StableHash.hpp"

#include <cstdint>

namespace orvi::StableHash {

QString fnv1a(QStringView text)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

} // namespace orvi::StableHash
