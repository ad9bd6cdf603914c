#pragma once

// The desktop's file manager over the org.freedesktop.FileManager1 D-Bus interface; where no file
// manager offers it, the folder goes to `openFolderLink`, the desktop's default handler.

#include "platform/FileManager.hpp"

#include <QObject>
#include <QUrl>
#include <functional>

namespace orvi {

class FreedesktopFileManager final : public QObject, public FileManager {
    Q_OBJECT
public:
    explicit FreedesktopFileManager(
        std::function<void(const QUrl &)> openFolderLink, QObject *parent = nullptr);

    void openFolder(const QString &path) override;
    void revealFile(const QString &path) override;

private:
    std::function<void(const QUrl &)> m_openFolderLink;
    void call(const QString &method, const QString &path, const QString &fallbackFolder);
};

} // namespace orvi
