#pragma once

// Where the running program lies, judged from its path: a stable place keeps its grants, a build
// folder or a temporary place loses them.

#include <QString>
#include <optional>

namespace orvi {

enum class AppLocation { stable, derivedData, buildFolder, temporary, other };

namespace AppLocationClassifier {
inline const QString stableAppPath = QStringLiteral("~/Applications/Orvi.app");

// First match wins; a leading "~" stands for `home`.
AppLocation classify(const QString &bundlePath, const QString &home);
QString label(AppLocation location);
std::optional<QString> warning(AppLocation location);
} // namespace AppLocationClassifier

} // namespace orvi
