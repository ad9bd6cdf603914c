#include "platform/linux/ClipboardKeyStore.hpp"

using namespace Qt::StringLiterals;

namespace orvi::ClipboardKeyStore {

QString service()
{
    return u"app.orvi.Orvi.clipboard"_s;
}

QString account()
{
    return u"history-key-v1"_s;
}

QString label()
{
    return u"Orvi: chave do histórico do Clipboard"_s;
}

std::expected<QByteArray, ClipboardKeyError> loadOrCreate(Keychain &keychain, SecureRandom &random)
{
    const auto stored = keychain.read(service(), account());
    if (stored) {
        if (stored->size() != keyLength)
            return std::unexpected(ClipboardKeyError::badKeyData());
        return *stored;
    }
    if (stored.error() != KeychainStatus::itemNotFound)
        return std::unexpected(ClipboardKeyError::keychain(stored.error()));

    const auto key = random.bytes(keyLength);
    if (!key)
        return std::unexpected(ClipboardKeyError::randomFailed(key.error()));
    const qint32 status = keychain.add(service(), account(), *key, label());
    if (status != KeychainStatus::success)
        return std::unexpected(ClipboardKeyError::keychain(status));
    return *key;
}

void deleteKey(Keychain &keychain)
{
    keychain.remove(service(), account());
}

} // namespace orvi::ClipboardKeyStore
