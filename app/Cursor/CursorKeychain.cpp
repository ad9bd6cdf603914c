/*
 * Wraps the keyring's read, add and remove calls for the single service and account pair, and
 * converts between the stored bytes and a QString as UTF-8.
 */
#include "app/Cursor/CursorKeychain.hpp"

#include "platform/Keychain.hpp"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> CursorKeychain::load(Keychain &keychain)
{
    const std::expected<QByteArray, qint32> data = keychain.read(service, account);
    if (!data)
        return std::nullopt;
    // Invalid byte sequences set hasError, so the value is rejected instead of being returned with
    // replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString value = decoder.decode(*data);
    if (decoder.hasError())
        return std::nullopt;
    return value;
}

bool CursorKeychain::save(Keychain &keychain, const QString &value)
{
    // The old item goes first so that add starts from nothing; the result of this remove is
    // ignored.
    keychain.remove(service, account);
    return keychain.add(service, account, value.toUtf8(), u"Orvi — sessão do Cursor"_s)
        == KeychainStatus::success;
}

void CursorKeychain::remove(Keychain &keychain)
{
    keychain.remove(service, account);
}

} // namespace orvi
