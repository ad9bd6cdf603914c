/*
 * Names cache entries by 64-bit FNV-1a of UTF-8 bytes. The URL and track forms reduce to the text
 * form, so equal inputs always yield the same name, and the same track under two sources yields
 * two names.
 */
#include "core/Artwork/ArtworkCacheKey.hpp"

namespace orvi {

QString ArtworkCacheKey::key(const QString &text)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= quint64(quint8(byte));
        hash *= 0x100000001b3ULL;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

QString ArtworkCacheKey::key(const QUrl &url)
{
    return key(QString::fromUtf8(url.toEncoded()));
}

QString ArtworkCacheKey::key(const QString &trackIdentity, const QString &source)
{
    return key(source + u'|' + trackIdentity);
}

} // namespace orvi
