#pragma once

// The name of a cover in the caches: 64-bit FNV-1a of a text's UTF-8 bytes, 16 lower-case hex digits.

#include <QString>
#include <QUrl>

namespace orvi::ArtworkCacheKey {

QString key(const QString &text);
// The key of the URL's fully encoded form.
QString key(const QUrl &url);
// The key of source + "|" + track identity.
QString key(const QString &trackIdentity, const QString &source);

} // namespace orvi::ArtworkCacheKey
