/*
 * Reads, adds and deletes binary secrets in the Secret Service through QtKeychain, running each
 * job to its end in a nested event loop and turning its error into a KeychainStatus. A generic
 * failure while the session bus has no Secret Service, running or activatable, is reported as
 * notAvailable. add() never overwrites: it reads first and writes only when the entry is missing.
 */
#include "platform/linux/SecretServiceKeychain.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace orvi {

namespace {
const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");

// QtKeychain reports an absent Secret Service as a generic error: ask the bus whether there is one.
bool secretServiceReachable()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(secretServiceName))
        return true;
    // A service that D-Bus can start on demand counts as reachable, even when it is not yet
    // running.
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(secretServiceName);
}

// Runs the job to its end and answers its status.
qint32 run(QKeychain::Job &job, const QString &account)
{
    // Auto-delete is off because the job lives on the caller's stack. With the insecure fallback
    // off, a missing backend fails instead of falling back to QtKeychain's insecure storage.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // User input is held back while the loop waits; timers and D-Bus replies are still handled.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::OtherError && !secretServiceReachable())
        return KeychainStatus::notAvailable;
    return SecretServiceKeychain::statusFor(job.error());
}
} // namespace

qint32 SecretServiceKeychain::statusFor(int qtKeychainError)
{
    switch (static_cast<QKeychain::Error>(qtKeychainError)) {
    case QKeychain::NoError:
        return KeychainStatus::success;
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound;
    case QKeychain::AccessDeniedByUser:
        return KeychainStatus::userCanceled;
    case QKeychain::AccessDenied:
        return KeychainStatus::interactionNotAllowed;
    case QKeychain::NoBackendAvailable:
        return KeychainStatus::notAvailable;
    case QKeychain::NotImplemented:
        return KeychainStatus::unimplemented;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        return KeychainStatus::internalError;
    }
    // Reached only for a value outside the enumeration.
    return KeychainStatus::internalError;
}

std::expected<QByteArray, qint32> SecretServiceKeychain::read(const QString &service, const QString &account)
{
    QKeychain::ReadPasswordJob job(service);
    const qint32 status = run(job, account);
    if (status != KeychainStatus::success)
        return std::unexpected(status);
    return job.binaryData();
}

qint32 SecretServiceKeychain::add(
    const QString &service, const QString &account, const QByteArray &data, const QString &)
{
    const auto existing = read(service, account);
    if (existing)
        return KeychainStatus::duplicateItem;
    // Any read failure other than itemNotFound ends the add with that status.
    if (existing.error() != KeychainStatus::itemNotFound)
        return existing.error();
    QKeychain::WritePasswordJob job(service);
    job.setBinaryData(data);
    return run(job, account);
}

qint32 SecretServiceKeychain::remove(const QString &service, const QString &account)
{
    QKeychain::DeletePasswordJob job(service);
    return run(job, account);
}

} // namespace orvi
