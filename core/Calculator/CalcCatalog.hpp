#pragma once

// The calculator's unit vocabulary: every word a unit may be typed as, the normal form a typed
// word is looked up in, the spellings refused as bits, and the units computed speeds and
// distances are shown in.

#include "core/Calculator/CalcUnit.hpp"

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

namespace orvi::CalcCatalog {

// Accepted word (already normalized) -> unit; 104 words for 42 units.
const QHash<QString, CalcUnit> &table();

// The unit under an already normalized word, if any.
std::optional<CalcUnit> unit(const QString &key);

// Leading degree signs dropped, then case and diacritics folded without regard to the locale:
// "°C" -> "c", "Quilômetros" -> "quilometros".
QString normalize(QStringView word);

// "Kb", "Mb", "Gb", "Tb", "Pb", "bit" and "bits" (any case): the word as typed.
bool isBitsSpelling(QStringView word);

// km/h -> km, mph -> milhas, anything else -> m.
CalcUnit lengthUnit(const std::optional<CalcUnit> &speed);

// km -> km/h, milhas -> mph, anything else -> m/s.
CalcUnit speedUnit(const std::optional<CalcUnit> &length);

} // namespace orvi::CalcCatalog
