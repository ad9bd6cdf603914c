#pragma once

// The history's secrets, none of them loaded at start: the keyring through Orvi's keyring program
// (QtKeychain, libsecret and GLib's I/O stay in that short-lived process), the secure random source
// and the cipher through a library (libgcrypt) loaded on first use. When the library cannot be
// loaded the generator fails and no cipher is made, so the history stays in memory.

#include "platform/BlobCipher.hpp"
#include "platform/SecureRandom.hpp"
#include "platform/linux/HelperKeychain.hpp"

#include <QString>
#include <memory>

namespace orvi {

class PluginSecrets final {
public:
    // `libraryPath` names the secrets library, opened on the first call that needs it;
    // `keyringProgram` the keyring program.
    PluginSecrets(QString libraryPath, QString keyringProgram);
    ~PluginSecrets();

    // The library beside an installed program: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedLibraryPath();

    HelperKeychain &keychain() { return m_keychain; }
    SecureRandom &random() { return m_random; }
    // None when the library cannot be loaded.
    std::shared_ptr<const BlobCipher> cipher(const QByteArray &key);

    // False once the library was tried and could not be loaded.
    bool available() const { return !m_loadFailed; }

private:
    struct Library;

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
    HelperKeychain m_keychain;
    ForwardingRandom m_random {*this};
};

} // namespace orvi
