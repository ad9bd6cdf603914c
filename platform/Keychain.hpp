#pragma once

// Generic secret items kept by the system keyring, found by service and account. Every answer is
// a status from one table (below), whatever the keyring behind it says, so that callers and the
// texts they show stay the same on every adapter.

#include <QByteArray>
#include <QString>
#include <expected>

namespace orvi {

namespace KeychainStatus {
inline constexpr qint32 success = 0;
inline constexpr qint32 unimplemented = -4;
inline constexpr qint32 userCanceled = -128;
inline constexpr qint32 internalError = -2070;
inline constexpr qint32 notAvailable = -25291; // no keyring service at all
inline constexpr qint32 duplicateItem = -25299;
inline constexpr qint32 itemNotFound = -25300;
inline constexpr qint32 interactionNotAllowed = -25308; // locked, or access refused
} // namespace KeychainStatus

class Keychain {
public:
    virtual ~Keychain() = default;
    // The item's data, or a non-zero status (itemNotFound when there is none).
    virtual std::expected<QByteArray, qint32> read(const QString &service, const QString &account) = 0;
    // Stores a new item; an existing item is left alone and answers duplicateItem.
    virtual qint32 add(
        const QString &service, const QString &account, const QByteArray &data, const QString &label)
        = 0;
    virtual qint32 remove(const QString &service, const QString &account) = 0;
};

} // namespace orvi
