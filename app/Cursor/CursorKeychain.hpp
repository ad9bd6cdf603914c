#pragma once

// The Cursor session cookie's one item in the keyring. Its value is never logged, shown or
// written anywhere else.

#include <QString>
#include <optional>

namespace orvi {

class Keychain;

namespace CursorKeychain {
inline const QString service = QStringLiteral("app.orvi.Orvi.cursor");
inline const QString account = QStringLiteral("session");

// The stored value; none when there is no item, it is not UTF-8, or the keyring fails.
std::optional<QString> load(Keychain &keychain);
// Replaces any earlier value; false when the keyring refused.
bool save(Keychain &keychain, const QString &value);
void remove(Keychain &keychain);
} // namespace CursorKeychain

} // namespace orvi
