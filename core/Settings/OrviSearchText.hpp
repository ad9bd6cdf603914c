#pragma once

// The one normal form of the settings search: case, accents and letter width folded away, blanks
// collapsed. It never depends on the process locale.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvi::OrviSearchText {

// Folded, lower case, words joined by single spaces: "  Área de\u00A0Ｔransferência " gives
// "area de transferencia"; blanks alone give "".
QString normalize(QStringView text);

// The words of the normalised text, in order; none for a blank text.
QStringList tokens(QStringView text);

} // namespace orvi::OrviSearchText
