#pragma once

// The byte layout of every encrypted clipboard file: "ORV1", the version byte 1, then the
// cipher's output (AES-GCM combined form: 12-byte nonce, ciphertext, 16-byte tag). The cipher
// itself is handed in, so this stays pure.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <expected>
#include <functional>

namespace orvi {

struct BlobVaultError {
    enum class Kind { tooShort, badMagic, unsupportedVersion, cipherFailed };
    Kind kind = Kind::tooShort;
    quint8 version = 0; // unsupportedVersion: the byte found
    QString cipherMessage; // cipherFailed: the cipher's own description

    static BlobVaultError tooShort() { return {Kind::tooShort, 0, {}}; }
    static BlobVaultError badMagic() { return {Kind::badMagic, 0, {}}; }
    static BlobVaultError unsupportedVersion(quint8 version)
    {
        return {Kind::unsupportedVersion, version, {}};
    }
    static BlobVaultError cipherFailed(const QString &message) { return {Kind::cipherFailed, 0, message}; }

    friend bool operator==(const BlobVaultError &, const BlobVaultError &) = default;
};

namespace BlobVault {

inline constexpr QByteArrayView magic = "ORV1";
inline constexpr quint8 currentVersion = 1;
inline constexpr qsizetype headerLength = 5;

// One direction of the cipher: bytes in, bytes out or the cipher's error text.
using CipherStep = std::function<std::expected<QByteArray, QString>(const QByteArray &)>;

std::expected<QByteArray, BlobVaultError> seal(const QByteArray &plaintext, const CipherStep &sealBox);
// Checks, in order: length, magic, version, then the cipher.
std::expected<QByteArray, BlobVaultError> open(const QByteArray &vault, const CipherStep &openBox);
// At least the four magic bytes, whatever follows.
bool looksLikeVault(QByteArrayView bytes);

} // namespace BlobVault

} // namespace orvi
