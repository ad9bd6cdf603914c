#pragma once

// The clipboard's case- and diacritic-insensitive substring test, fast enough to run over the
// whole history on every keystroke. Folds exactly as UserText::foldedForSearch does.

#include <QString>
#include <QStringView>

namespace orvi::ClipboardTextMatch {

QString folded(QStringView text);
// `foldedNeedle` is already folded.
bool contains(QStringView haystack, const QString &foldedNeedle);

} // namespace orvi::ClipboardTextMatch
