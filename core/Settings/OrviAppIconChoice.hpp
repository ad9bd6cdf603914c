#pragma once

// The user's choice of Orvi's application icon: the standard one or the coral variant, kept in
// the user defaults under "orvi.appIcon".

#include "core/Settings/UserDefaults.hpp"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

enum class OrviAppIconChoice { standard, coral };

namespace OrviAppIconChoices {

inline const QString defaultsKey = QStringLiteral("orvi.appIcon");
inline const QString coralAssetName = QStringLiteral("AppIcon-Coral");
inline const QString coralFallbackResource = QStringLiteral("AppIconCoral");

QList<OrviAppIconChoice> allCases();
QString rawValue(OrviAppIconChoice choice);
// Exact, case-sensitive raw text; nothing for any other text.
std::optional<OrviAppIconChoice> fromRaw(const QString &raw);
QString title(OrviAppIconChoice choice);
bool needsRuntimeIcon(OrviAppIconChoice choice);

// "coral" gives coral; no text and every other text give standard.
OrviAppIconChoice fromStored(const std::optional<QString> &stored);
OrviAppIconChoice load(const UserDefaults &defaults);
// Writes the raw text, "standard" included (the key is never removed).
void save(OrviAppIconChoice choice, UserDefaults &defaults);

} // namespace OrviAppIconChoices

} // namespace orvi
