#pragma once

// The desktop's file manager: opening a folder, and showing a file selected in its folder.

#include <QString>

namespace orvi {

class FileManager {
public:
    virtual ~FileManager() = default;
    virtual void openFolder(const QString &path) = 0;
    virtual void revealFile(const QString &path) = 0;
};

} // namespace orvi
