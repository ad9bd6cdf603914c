#pragma once

// The clipboard's case- and diacritic-insensitive substring test, fast enough to run over the
// whole history on every keystroke. Folds exactly as UserText::foldedForSearch does.

#include <QString>
#include <QStringView>

namespace orvi::ClipboardTextMatch {

QString folded(QStringView text);
// `foldedNeedle` is already folded; the haystack is folded here.
bool contains(QStringView haystack, const QString &foldedNeedle);

// A folded query, ready to be looked for in many folded texts: each search jumps (with the
// vectorised single-character scan) to the needle's least common letter and compares from there.
class Needle {
public:
    explicit Needle(QString folded);
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Whether `foldedHaystack` contains the needle; an empty needle is in every text.
    bool isIn(QStringView foldedHaystack) const;

private:
    QString m_text;
    qsizetype m_anchor = 0;
};

} // namespace orvi::ClipboardTextMatch
