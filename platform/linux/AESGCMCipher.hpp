#pragma once

// AES-256-GCM over libgcrypt. Sealed form: a fresh random 12-byte nonce, the ciphertext (as long as
// the plaintext), the 16-byte tag; no associated data.

#include "platform/BlobCipher.hpp"

namespace orvi {

class AESGCMCipher final : public BlobCipher {
public:
    static constexpr qsizetype keyLength = 32;
    static constexpr qsizetype nonceLength = 12;
    static constexpr qsizetype tagLength = 16;

    explicit AESGCMCipher(const QByteArray &key);

    std::expected<QByteArray, QString> seal(const QByteArray &plaintext) const override;
    // The same into `out`, whose allocation is reused when it is large enough.
    std::expected<void, QString> seal(const QByteArray &plaintext, QByteArray &out) const;
    // Fails with "incorrectParameterSize" below 28 bytes and "authenticationFailure" when the tag
    // does not verify (another key, any changed byte).
    std::expected<QByteArray, QString> open(const QByteArray &sealed) const override;

private:
    QByteArray m_key;
};

} // namespace orvi
