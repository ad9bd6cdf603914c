#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardKeyStore.hpp"
#include "platform/linux/ClipboardStore.hpp"

// Apart from the store's own file: the program opens its store with the cipher of the secrets
// library, and this function, linked in, would bring the keyring's libraries back into the program.

namespace orvi {

std::expected<ClipboardStore, ClipboardKeyError> ClipboardStore::openWithKey(
    const QString &directory, Keychain &keychain, SecureRandom &random)
{
    const auto key = ClipboardKeyStore::loadOrCreate(keychain, random);
    if (!key)
        return std::unexpected(key.error());
    return ClipboardStore(directory, std::make_shared<AESGCMCipher>(*key));
}

} // namespace orvi
