#pragma once

// The clipboard's case- and diacritic-insensitive substring test, fast enough to run over the
// whole history on every keystroke. Folds exactly as UserText::foldedForSearch does.

#include <QString>
#include <QStringView>

namespace orvi::ClipboardTextMatch {

QString folded(QStringView text);
// `foldedNeedle` is already folded; the haystack is folded here.
bool contains(QStringView haystack, const QString &foldedNeedle);

// A folded query, ready to be looked for in many folded texts: each search tests eight places at
// once for the needle's two least common letters and compares the whole needle only where both are.
class Needle {
public:
    explicit Needle(QString folded);
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Whether `foldedHaystack` contains the needle; an empty needle is in every text.
    bool isIn(QStringView foldedHaystack) const;

private:
    QString m_text;
    qsizetype m_anchor = 0; // the least common letter
    qsizetype m_second = 0; // the next least common, at another place when the needle has two
};

} // namespace orvi::ClipboardTextMatch
