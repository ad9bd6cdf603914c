#pragma once

// How blob files are named, which names the store accepts, and which files no entry uses.

#include <QSet>
#include <QString>
#include <QStringList>

namespace orvi::ClipboardBlobPlanner {

// The fingerprint's hexadecimal digits (or "blob" when it has none), ".", the suffix.
QString blobName(const QString &fingerprint, const QString &suffix);
// Not empty, no "/" or "\", no leading "." and no "..".
bool isSafeBlobName(const QString &name);
// Existing names not referenced, sorted; not filtered by safety.
QStringList orphans(const QStringList &existing, const QSet<QString> &referenced);

} // namespace orvi::ClipboardBlobPlanner
