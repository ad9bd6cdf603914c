#pragma once

// Records what would have opened in the file manager.

#include "platform/FileManager.hpp"

#include <QStringList>

namespace orvi {

class SimFileManager final : public FileManager {
public:
    void openFolder(const QString &path) override { openedFolders.append(path); }
    void revealFile(const QString &path) override { revealedFiles.append(path); }

    QStringList openedFolders;
    QStringList revealedFiles;
};

} // namespace orvi
