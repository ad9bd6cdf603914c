/*
 * Loads the secrets library lazily and hands out its random source and ciphers. library() resolves
 * both factories on its first call and keeps the result in m_library, or the failure in
 * m_loadFailed, so loading is tried once. ForwardingRandom exists before any load and calls
 * library() on each request, so the first random bytes asked for start the load.
 */
#include "platform/linux/PluginSecrets.hpp"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// What the generator answers without its library: no random bytes can be had.
constexpr qint32 randomUnavailable = -1;
} // namespace

struct PluginSecrets::Library {
    std::unique_ptr<SecureRandom> random;
    BlobCipher *(*makeCipher)(const QByteArray &) = nullptr;
};

PluginSecrets::PluginSecrets(QString libraryPath, QString keyringProgram)
    : m_libraryPath(std::move(libraryPath))
    , m_keychain(std::move(keyringProgram))
{
}

// The adapters go before the library that holds their code; the library itself stays loaded.
PluginSecrets::~PluginSecrets() = default;

QString PluginSecrets::installedLibraryPath()
{
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-secrets.so"_s;
}

PluginSecrets::Library *PluginSecrets::library()
{
    // Either outcome ends the attempt: later calls return the kept Library or null without opening
    // the file again.
    if (m_library || m_loadFailed)
        return m_library.get();
    QLibrary library(m_libraryPath);
    const auto makeRandom
        = reinterpret_cast<SecureRandom *(*)()>(library.resolve("orvi_create_secure_random"));
    const auto makeCipher
        = reinterpret_cast<BlobCipher *(*)(const QByteArray &)>(library.resolve("orvi_create_blob_cipher"));
    // Both factories are needed; if either is missing nothing is kept, and every later call
    // returns null.
    if (!makeRandom || !makeCipher) {
        m_loadFailed = true;
        qWarning("secrets library not loaded: %s", qPrintable(library.errorString()));
        return nullptr;
    }
    m_library.reset(new Library {std::unique_ptr<SecureRandom>(makeRandom()), makeCipher});
    return m_library.get();
}

std::shared_ptr<const BlobCipher> PluginSecrets::cipher(const QByteArray &key)
{
    Library *loaded = library();
    if (!loaded)
        return nullptr;
    // Each call builds a new cipher for the given key, owned by the returned shared pointer.
    return std::shared_ptr<const BlobCipher>(loaded->makeCipher(key));
}

std::expected<QByteArray, qint32> PluginSecrets::ForwardingRandom::bytes(qsizetype count)
{
    Library *loaded = m_owner.library();
    if (!loaded)
        return std::unexpected(randomUnavailable);
    return loaded->random->bytes(count);
}

} // namespace orvi
