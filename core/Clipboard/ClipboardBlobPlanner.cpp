/*
 * Names blob files after fingerprints, screens names before use, and lists stored files no entry
 * references.
 */
#include "core/Clipboard/ClipboardBlobPlanner.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::ClipboardBlobPlanner {

QString blobName(const QString &fingerprint, const QString &suffix)
{
    QString stem;
    for (const QChar c : fingerprint) {
        const char16_t u = c.unicode();
        // Keeps only hex digits of either case; with suffix "png", the fingerprint "i:ab12" gives
        // "ab12.png".
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))
            stem.append(c);
    }
    if (stem.isEmpty())
        stem = u"blob"_s;
    return stem + u'.' + suffix;
}

bool isSafeBlobName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.')
        && !name.contains(u".."_s);
}

QStringList orphans(const QStringList &existing, const QSet<QString> &referenced)
{
    QStringList result;
    for (const QString &name : existing)
        if (!referenced.contains(name))
            result.append(name);
    // Sorted so the result does not depend on the order of the existing list.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace orvi::ClipboardBlobPlanner
