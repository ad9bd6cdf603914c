#pragma once

// Where the running program lies, judged from its path: installed under a prefix (the system's,
// the user's own or /opt), in a project's build folder, in a temporary place or elsewhere. A path
// that changes breaks what points at it (the login item, the desktop entry).

#include <QString>
#include <optional>

namespace orvi {

enum class AppLocation { systemPrefix, userPrefix, optFolder, buildFolder, temporary, other };

namespace AppLocationClassifier {
// Where `cmake --install --prefix ~/.local` puts the program.
inline const QString stableAppPath = QStringLiteral("~/.local/bin/orvi");

// First match wins; a leading "~" stands for `home`.
AppLocation classify(const QString &bundlePath, const QString &home);
QString label(AppLocation location);
// None for an installed program.
std::optional<QString> warning(AppLocation location);
} // namespace AppLocationClassifier

} // namespace orvi
