#pragma once

// The desktop's file manager over the org.freedesktop.FileManager1 D-Bus interface; where no file
// manager offers it, the folder is opened with the desktop's default handler instead.

#include "platform/FileManager.hpp"

#include <QObject>

namespace orvi {

class FreedesktopFileManager final : public QObject, public FileManager {
    Q_OBJECT
public:
    explicit FreedesktopFileManager(QObject *parent = nullptr);

    void openFolder(const QString &path) override;
    void revealFile(const QString &path) override;

private:
    void call(const QString &method, const QString &path, const QString &fallbackFolder);
};

} // namespace orvi
