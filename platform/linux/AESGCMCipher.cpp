#include "platform/linux/AESGCMCipher.hpp"

#include "platform/linux/KernelSecureRandom.hpp"

#include <gcrypt.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// libgcrypt is already in every Qt program here (under the system log's library): the cipher costs
// no library of its own.
struct Handle {
    gcry_cipher_hd_t h = nullptr;
    Handle() = default;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (h)
            gcry_cipher_close(h);
    }
};

// The keyring's own library starts libgcrypt when it comes first; a cipher used before it, or
// without it, starts it the same way.
bool libraryReady()
{
    static const bool ready = [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return true;
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

// A GCM handle over `key` and `nonce`, ready for the whole text in one call.
bool start(Handle &handle, const QByteArray &key, const char *nonce)
{
    return libraryReady() && !gcry_cipher_open(&handle.h, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0)
        && !gcry_cipher_setkey(handle.h, key.constData(), size_t(key.size()))
        && !gcry_cipher_setiv(handle.h, nonce, size_t(AESGCMCipher::nonceLength))
        && !gcry_cipher_final(handle.h);
}

QString cipherError()
{
    return u"cipherError"_s;
}
} // namespace

AESGCMCipher::AESGCMCipher(const QByteArray &key)
    : m_key(key)
{
}

std::expected<QByteArray, QString> AESGCMCipher::seal(const QByteArray &plaintext) const
{
    QByteArray out;
    if (auto sealed = seal(plaintext, out); !sealed)
        return std::unexpected(sealed.error());
    return out;
}

std::expected<void, QString> AESGCMCipher::seal(const QByteArray &plaintext, QByteArray &out) const
{
    if (m_key.size() != keyLength)
        return std::unexpected(u"incorrectKeySize"_s);
    // Exactly this size: resize() would round a fresh buffer up past the allocator's 32 MiB line,
    // where every call maps (and faults in) new pages.
    const qsizetype length = nonceLength + plaintext.size() + tagLength;
    if (out.isDetached() && out.capacity() >= length)
        out.resize(length);
    else
        out = QByteArray(length, Qt::Uninitialized);
    char *nonce = out.data();
    if (KernelSecureRandom::fill(nonce, nonceLength) != 0)
        return std::unexpected(u"randomFailed"_s);
    char *sealed = nonce + nonceLength;
    Handle handle;
    if (!start(handle, m_key, nonce)
        || (!plaintext.isEmpty()
            && gcry_cipher_encrypt(
                handle.h, sealed, size_t(plaintext.size()), plaintext.constData(), size_t(plaintext.size())))
        || gcry_cipher_gettag(handle.h, sealed + plaintext.size(), size_t(tagLength)))
        return std::unexpected(cipherError());
    return {};
}

std::expected<QByteArray, QString> AESGCMCipher::open(const QByteArray &sealed) const
{
    if (m_key.size() != keyLength)
        return std::unexpected(u"incorrectKeySize"_s);
    if (sealed.size() < nonceLength + tagLength)
        return std::unexpected(u"incorrectParameterSize"_s);
    const qsizetype length = sealed.size() - nonceLength - tagLength;
    const char *nonce = sealed.constData();
    QByteArray out(length, Qt::Uninitialized);
    Handle handle;
    if (!start(handle, m_key, nonce)
        || (length > 0
            && gcry_cipher_decrypt(
                handle.h, out.data(), size_t(length), nonce + nonceLength, size_t(length))))
        return std::unexpected(cipherError());
    if (const gcry_error_t error
        = gcry_cipher_checktag(handle.h, nonce + nonceLength + length, size_t(tagLength)))
        return std::unexpected(
            gcry_err_code(error) == GPG_ERR_CHECKSUM ? u"authenticationFailure"_s : cipherError());
    return out;
}

} // namespace orvi
