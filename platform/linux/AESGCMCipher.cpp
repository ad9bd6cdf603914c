#include "platform/linux/AESGCMCipher.hpp"

#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// EVP takes int lengths: large buffers go through in pieces.
constexpr qsizetype pieceLength = qsizetype(1) << 30;

const unsigned char *bytesOf(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

QString cipherError()
{
    return u"cipherError"_s;
}

bool update(EVP_CIPHER_CTX *ctx, bool encrypt, const unsigned char *in, qsizetype length, unsigned char *out)
{
    for (qsizetype done = 0; done < length; done += pieceLength) {
        const int piece = int(std::min(pieceLength, length - done));
        int written = 0;
        const int ok = encrypt ? EVP_EncryptUpdate(ctx, out + done, &written, in + done, piece)
                               : EVP_DecryptUpdate(ctx, out + done, &written, in + done, piece);
        if (ok != 1 || written != piece)
            return false;
    }
    return true;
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
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(nonce, int(nonceLength)) != 1)
        return std::unexpected(u"randomFailed"_s);
    const Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int finalLength = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(m_key), nonce) != 1
        || !update(ctx.get(), true, bytesOf(plaintext), plaintext.size(), nonce + nonceLength)
        || EVP_EncryptFinal_ex(ctx.get(), nonce + nonceLength + plaintext.size(), &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(
               ctx.get(), EVP_CTRL_GCM_GET_TAG, int(tagLength), nonce + nonceLength + plaintext.size())
            != 1)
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
    const unsigned char *nonce = bytesOf(sealed);
    QByteArray tag = sealed.right(tagLength);
    QByteArray out(length, Qt::Uninitialized);
    auto *plain = reinterpret_cast<unsigned char *>(out.data());
    const Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(m_key), nonce) != 1
        || !update(ctx.get(), false, nonce + nonceLength, length, plain)
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(tagLength), tag.data()) != 1)
        return std::unexpected(cipherError());
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), plain + length, &finalLength) != 1)
        return std::unexpected(u"authenticationFailure"_s);
    return out;
}

} // namespace orvi
