#pragma once

// Puts the user's icon choice in effect for this run: the coral image, or no custom icon so that
// the desktop's own icon for Orvi shows.

#include "core/Settings/OrviAppIconChoice.hpp"

#include <QString>

namespace orvi::AppIconApplier {

// The folder the icon images are looked up in (resources of the "Orvi" module).
inline const QString defaultResourceFolder = QStringLiteral(":/qt/qml/Orvi/Support/resources");

// For coral: the image named by the asset name, else the fallback resource (an .svg or .png in
// `resourceFolder`); when neither exists the current icon stays. For standard: clears it.
void apply(OrviAppIconChoice choice, const QString &resourceFolder = defaultResourceFolder);

} // namespace orvi::AppIconApplier
