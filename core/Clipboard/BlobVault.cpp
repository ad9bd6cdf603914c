/*
 * Wraps and unwraps the cipher's output in the vault header. seal runs the cipher and prefixes the
 * magic and version. open checks length, magic and version before giving the rest to the cipher.
 */
#include "core/Clipboard/BlobVault.hpp"

namespace orvi::BlobVault {

std::expected<QByteArray, BlobVaultError> seal(const QByteArray &plaintext, const CipherStep &sealBox)
{
    const auto box = sealBox(plaintext);
    if (!box)
        return std::unexpected(BlobVaultError::cipherFailed(box.error()));
    QByteArray vault;
    vault.reserve(headerLength + box->size());
    vault.append(magic.data(), magic.size());
    vault.append(char(currentVersion));
    vault.append(*box);
    return vault;
}

std::expected<QByteArray, BlobVaultError> open(const QByteArray &vault, const CipherStep &openBox)
{
    // Less-or-equal, so a bare 5-byte header with no payload is too short and never reaches the
    // cipher.
    if (vault.size() <= headerLength)
        return std::unexpected(BlobVaultError::tooShort());
    if (QByteArrayView(vault).first(magic.size()) != magic)
        return std::unexpected(BlobVaultError::badMagic());
    // The byte right after the magic, read as unsigned so it reports as 0–255.
    const auto version = static_cast<quint8>(vault[magic.size()]);
    if (version != currentVersion)
        return std::unexpected(BlobVaultError::unsupportedVersion(version));
    const auto plaintext = openBox(vault.sliced(headerLength));
    if (!plaintext)
        return std::unexpected(BlobVaultError::cipherFailed(plaintext.error()));
    return *plaintext;
}

bool looksLikeVault(QByteArrayView bytes)
{
    // No version byte is needed: exactly the four magic bytes qualify.
    return bytes.size() >= magic.size() && bytes.first(magic.size()) == magic;
}

} // namespace orvi::BlobVault
