/*
 * Keeps the clipboard history key under one fixed service and account in the keyring. It reads the
 * item, and only when the keyring reports none does it make 32 random bytes and add them.
 * loadOrCreate() does this synchronously, and fetch() chains the same two steps through the helper
 * keychain's callbacks.
 */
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

namespace {
// What a read answer means: the key, why there is none, or nothing (a key is to be made).
std::optional<std::expected<QByteArray, ClipboardKeyError>> fromStored(
    const std::expected<QByteArray, qint32> &stored)
{
    if (stored) {
        if (stored->size() != keyLength)
            return std::unexpected(ClipboardKeyError::badKeyData());
        return *stored;
    }
    // Only itemNotFound leads to a new key; any other failure is passed on, so an existing key is
    // never overwritten.
    if (stored.error() != KeychainStatus::itemNotFound)
        return std::unexpected(ClipboardKeyError::keychain(stored.error()));
    return std::nullopt;
}

std::expected<QByteArray, ClipboardKeyError> fromAdded(const QByteArray &key, qint32 status)
{
    if (status != KeychainStatus::success)
        return std::unexpected(ClipboardKeyError::keychain(status));
    return key;
}
} // namespace

std::expected<QByteArray, ClipboardKeyError> loadOrCreate(Keychain &keychain, SecureRandom &random)
{
    if (auto outcome = fromStored(keychain.read(service(), account())))
        return *outcome;
    const auto key = random.bytes(keyLength);
    if (!key)
        return std::unexpected(ClipboardKeyError::randomFailed(key.error()));
    return fromAdded(*key, keychain.add(service(), account(), *key, label()));
}

Subscription fetch(HelperKeychain &keychain, SecureRandom &random,
    std::function<void(std::expected<QByteArray, ClipboardKeyError>)> done)
{
    // The step running now: the read, then the add when there was no key.
    const auto step = std::make_shared<Subscription>();
    Subscription read = keychain.readLater(service(), account(),
        [&keychain, &random, done, weakStep = std::weak_ptr(step)](
            const std::expected<QByteArray, qint32> &stored) {
            if (auto outcome = fromStored(stored))
                return done(*outcome);
            const auto key = random.bytes(keyLength);
            if (!key)
                return done(std::unexpected(ClipboardKeyError::randomFailed(key.error())));
            Subscription add = keychain.addLater(service(), account(), *key, label(),
                [done, key = *key](qint32 status) { done(fromAdded(key, status)); });
            if (const auto step = weakStep.lock())
                *step = std::move(add);
        });
    // A read that answered at once may have started the add already.
    if (!step->isActive())
        *step = std::move(read);
    return Subscription([step] { step->reset(); });
}

void deleteKey(Keychain &keychain)
{
    keychain.remove(service(), account());
}

} // namespace orvi::ClipboardKeyStore
