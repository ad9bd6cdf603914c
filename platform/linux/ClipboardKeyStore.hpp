#pragma once

// The clipboard history's key: 32 random bytes made once and kept in the keyring as one item.

#include "core/Clipboard/ClipboardKeyError.hpp"
#include "platform/Keychain.hpp"
#include "platform/SecureRandom.hpp"
#include "platform/Subscription.hpp"
#include "platform/linux/HelperKeychain.hpp"

#include <QByteArray>
#include <expected>
#include <functional>

namespace orvi::ClipboardKeyStore {

inline constexpr qsizetype keyLength = 32;
QString service();
QString account();
QString label();

// Reads the key, or makes and stores one when there is none. A stored item of another length is
// never replaced.
std::expected<QByteArray, ClipboardKeyError> loadOrCreate(Keychain &keychain, SecureRandom &random);
// The same steps through the keyring program without waiting for it: `done` gets the outcome on
// the main thread, possibly before this returns. Dropping the subscription abandons the step
// still running, and `done` is never called.
[[nodiscard]] Subscription fetch(HelperKeychain &keychain, SecureRandom &random,
    std::function<void(std::expected<QByteArray, ClipboardKeyError>)> done);
// Every file sealed with the old key becomes unreadable.
void deleteKey(Keychain &keychain);

} // namespace orvi::ClipboardKeyStore
