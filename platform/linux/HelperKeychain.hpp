#pragma once

// The keyring through Orvi's own small keyring program, run once per operation: QtKeychain,
// libsecret and GLib's I/O under them load into that short-lived process, never into the
// long-running one. The program answers with the same status table as the keyring itself; a
// program that cannot be started answers notAvailable, one that ends without a readable answer
// internalError. Each call waits for the program (the keyring may be asking for its password)
// while the main loop keeps drawing.

#include "platform/Keychain.hpp"

namespace orvi {

class HelperKeychain final : public Keychain {
public:
    explicit HelperKeychain(QString program);

    // The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedProgramPath();

    std::expected<QByteArray, qint32> read(const QString &service, const QString &account) override;
    qint32 add(const QString &service, const QString &account, const QByteArray &data,
        const QString &label) override;
    qint32 remove(const QString &service, const QString &account) override;

private:
    QString m_program;
};

} // namespace orvi
