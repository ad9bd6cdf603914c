#pragma once

// Texts measured and cut the way a person reads them: in user-perceived characters
// (extended grapheme clusters), never in bytes or UTF-16 units.

#include <QString>
#include <QStringView>

namespace orvi::UserText {

// Number of user-perceived characters.
qsizetype characterCount(QStringView text);

// The first `count` user-perceived characters (the whole text when it is shorter).
QString leftCharacters(QStringView text, qsizetype count);

// The text cut to `limit` characters with `marker` appended when it was longer.
QString truncated(QStringView text, qsizetype limit, QStringView marker);

// The text without spaces and tabs at either end; line breaks are kept.
QString trimmedSpacesAndTabs(QStringView text);

// Every line feed and every carriage return becomes one space ("a\r\nb" -> "a  b").
QString flattenedToOneLine(QStringView text);

// What folding does with the space separators other than U+0020 (the no-break space among them).
enum class OtherSpaces {
    // They become U+0020, as their compatibility decomposition says.
    toSpace,
    // They stay as they are, so a search can tell them from a space.
    kept,
};

// The text decomposed in `form` (NormalizationForm_D or NormalizationForm_KD) with every combining
// mark dropped, then case-folded. Time linear in the text's length, whatever it holds.
QString foldedWithoutMarks(QStringView text, QString::NormalizationForm form);

// Case- and diacritic-insensitive form for searching: "Ação" and "acao" fold alike (the
// compatibility decomposition also turns "ﬁ" into "fi" and "²" into "2").
QString foldedForSearch(QStringView text, OtherSpaces otherSpaces = OtherSpaces::toSpace);

// True when `needle` occurs in `haystack` ignoring case and diacritics; an empty needle matches.
bool containsFolded(QStringView haystack, QStringView needle);

} // namespace orvi::UserText
