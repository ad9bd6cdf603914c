/*
 * Opens folders and reveals files through the org.freedesktop.FileManager1 D-Bus service, without
 * blocking. Each call sends one asynchronous message; a watcher owned by this object waits for the
 * reply, and if the reply is an error it opens a fallback folder through the handler it was given.
 */
#include "platform/linux/FreedesktopFileManager.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi {

FreedesktopFileManager::FreedesktopFileManager(
    std::function<void(const QUrl &)> openFolderLink, QObject *parent)
    : QObject(parent)
    , m_openFolderLink(std::move(openFolderLink))
{
}

void FreedesktopFileManager::openFolder(const QString &path)
{
    call(u"ShowFolders"_s, path, path);
}

void FreedesktopFileManager::revealFile(const QString &path)
{
    call(u"ShowItems"_s, path, QFileInfo(path).absolutePath());
}

void FreedesktopFileManager::call(const QString &method, const QString &path, const QString &fallbackFolder)
{
    QDBusMessage message = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s,
        u"/org/freedesktop/FileManager1"_s, u"org.freedesktop.FileManager1"_s, method);
    // The arguments are a list of one file URI and an empty startup id.
    message << QStringList {QUrl::fromLocalFile(path).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, fallbackFolder] {
        // On any error reply, including when no service answers, revealFile falls back to the
        // file's containing folder.
        if (watcher->isError())
            m_openFolderLink(QUrl::fromLocalFile(fallbackFolder));
        watcher->deleteLater();
    });
}

} // namespace orvi
