#pragma once

// The clipboard tab's list: the kind filter and the free-text search combined, and the one-line
// preview of an entry.

#include "core/Clipboard/ClipboardItem.hpp"
#include "core/Clipboard/ClipboardKindFilter.hpp"

#include <QList>
#include <QString>

namespace orvi::ClipboardFilter {

// Entries of the kind whose origin label, source application name, text or any path contains the
// trimmed query (case- and diacritic-insensitive, as one run); a blank query keeps the kind step.
QList<ClipboardItem> apply(const QList<ClipboardItem> &items, const QString &query, ClipboardKindFilter kind);

// The same answers as `apply`, remembering the last one: while the list is the same and the kind
// too, a query whose fold contains the previous one's looks only at the previous matches.
class Session {
public:
    QList<ClipboardItem> apply(
        const QList<ClipboardItem> &items, const QString &query, ClipboardKindFilter kind);

private:
    QList<ClipboardItem> m_items; // held, so that an unchanged list keeps its data pointer
    ClipboardKindFilter m_kind = ClipboardKindFilter::all;
    QString m_foldedNeedle;
    QList<qsizetype> m_matches; // indexes into m_items
    bool m_valid = false;
};

// "Imagem 1920×1080" (never cut); file names ("a.txt, b.png e mais 1"); text lines trimmed and
// joined by one space. Files and text longer than maxLength end in "…" at exactly maxLength.
QString preview(const ClipboardContent &content, qsizetype maxLength);

} // namespace orvi::ClipboardFilter
