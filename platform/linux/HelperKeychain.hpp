#pragma once

// The keyring through Orvi's own small keyring program, run once per operation: QtKeychain,
// libsecret and GLib's I/O under them load into that short-lived process, never into the
// long-running one. The program answers with the same status table as the keyring itself; a
// program that cannot be started answers notAvailable, one that ends without a readable answer
// internalError. The keyring may be asking for its password for as long as the user takes: the
// `…Later` calls answer from the main loop and never wait; the Keychain calls wait for the
// answer while the main loop keeps drawing.

#include "platform/Keychain.hpp"
#include "platform/Subscription.hpp"

#include <functional>

namespace orvi {

class HelperKeychain final : public Keychain {
public:
    explicit HelperKeychain(QString program);

    // The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedProgramPath();

    // `done` is called once with the answer, on the main thread, possibly before these return.
    // Dropping the subscription before then ends the program and `done` is never called.
    [[nodiscard]] Subscription readLater(const QString &service, const QString &account,
        std::function<void(std::expected<QByteArray, qint32>)> done);
    [[nodiscard]] Subscription addLater(const QString &service, const QString &account,
        const QByteArray &data, const QString &label, std::function<void(qint32)> done);
    [[nodiscard]] Subscription removeLater(
        const QString &service, const QString &account, std::function<void(qint32)> done);

    std::expected<QByteArray, qint32> read(const QString &service, const QString &account) override;
    qint32 add(const QString &service, const QString &account, const QByteArray &data,
        const QString &label) override;
    qint32 remove(const QString &service, const QString &account) override;

private:
    QString m_program;
};

} // namespace orvi
