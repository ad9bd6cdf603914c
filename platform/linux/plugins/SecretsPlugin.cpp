// The clipboard history's secrets, built as a library the program loads when the history first
// needs them: the kernel's secure random source and the AES-GCM cipher (libgcrypt). The keyring
// has a program of its own (KeyringHelper.cpp).

#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/KernelSecureRandom.hpp"

extern "C" Q_DECL_EXPORT orvi::SecureRandom *orvi_create_secure_random()
{
    return new orvi::KernelSecureRandom;
}

extern "C" Q_DECL_EXPORT orvi::BlobCipher *orvi_create_blob_cipher(const QByteArray &key)
{
    return new orvi::AESGCMCipher(key);
}
