// The clipboard history's secrets, built as a library the program loads when the history first
// needs its key: the keyring (QtKeychain over the Secret Service, with libsecret and GLib's I/O
// under it), the kernel's secure random source and the AES-GCM cipher (libgcrypt).

#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/KernelSecureRandom.hpp"
#include "platform/linux/SecretServiceKeychain.hpp"

extern "C" Q_DECL_EXPORT orvi::Keychain *orvi_create_keychain()
{
    return new orvi::SecretServiceKeychain;
}

extern "C" Q_DECL_EXPORT orvi::SecureRandom *orvi_create_secure_random()
{
    return new orvi::KernelSecureRandom;
}

extern "C" Q_DECL_EXPORT orvi::BlobCipher *orvi_create_blob_cipher(const QByteArray &key)
{
    return new orvi::AESGCMCipher(key);
}
