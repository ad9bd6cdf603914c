#pragma once

// The keyring, the secure random source and the history cipher through a library loaded when the
// clipboard first needs its key: QtKeychain with libsecret and GLib's I/O cost start-up time and
// memory that a closed pill never needs. When the library cannot be loaded the
// keyring answers notAvailable, the generator fails and no cipher is made, so the history stays
// in memory with the keyring's notice.

#include "platform/BlobCipher.hpp"
#include "platform/Keychain.hpp"
#include "platform/SecureRandom.hpp"

#include <QString>
#include <memory>

namespace orvi {

class PluginSecrets final {
public:
    // `libraryPath` names the secrets library; it is opened on the first call that needs it.
    explicit PluginSecrets(QString libraryPath);
    ~PluginSecrets();

    // The library beside an installed program: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedLibraryPath();

    Keychain &keychain() { return m_keychain; }
    SecureRandom &random() { return m_random; }
    // None when the library cannot be loaded.
    std::shared_ptr<const BlobCipher> cipher(const QByteArray &key);

    // False once the library was tried and could not be loaded.
    bool available() const { return !m_loadFailed; }

private:
    struct Library;

    class ForwardingKeychain final : public Keychain {
    public:
        explicit ForwardingKeychain(PluginSecrets &owner)
            : m_owner(owner)
        {
        }
        std::expected<QByteArray, qint32> read(const QString &service, const QString &account) override;
        qint32 add(const QString &service, const QString &account, const QByteArray &data,
            const QString &label) override;
        qint32 remove(const QString &service, const QString &account) override;

    private:
        PluginSecrets &m_owner;
    };

    class ForwardingRandom final : public SecureRandom {
    public:
        explicit ForwardingRandom(PluginSecrets &owner)
            : m_owner(owner)
        {
        }
        std::expected<QByteArray, qint32> bytes(qsizetype count) override;

    private:
        PluginSecrets &m_owner;
    };

    Library *library();

    QString m_libraryPath;
    std::unique_ptr<Library> m_library;
    bool m_loadFailed = false;
    ForwardingKeychain m_keychain {*this};
    ForwardingRandom m_random {*this};
};

} // namespace orvi
