#pragma once

// The keychain on the desktop's Secret Service, through QtKeychain, with its plain-text fallback
// switched off: without a keyring the answer is a failure, never a file in the clear. Calls wait
// for the keyring in a local event loop.

#include "platform/Keychain.hpp"

namespace orvi {

class SecretServiceKeychain final : public Keychain {
public:
    std::expected<QByteArray, qint32> read(const QString &service, const QString &account) override;
    // QtKeychain has no add-only call: an existing item is looked for first.
    qint32 add(const QString &service, const QString &account, const QByteArray &data,
        const QString &label) override;
    qint32 remove(const QString &service, const QString &account) override;

    // QtKeychain's error codes in the keychain status table (a generic error while no Secret
    // Service is on the session bus is reported as notAvailable by the calls themselves).
    static qint32 statusFor(int qtKeychainError);
};

} // namespace orvi
