#pragma once

// The desktop's Trash, as the freedesktop.org trash layout defines it: the file goes to
// <trash>/files under a name not yet used there, and <trash>/info/<name>.trashinfo records where
// it came from and when, so that file managers can put it back.

#include <QDateTime>
#include <QString>
#include <expected>

namespace orvi {

class FreedesktopTrash {
public:
    explicit FreedesktopTrash(QString folder = homeTrashFolder());

    // $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
    static QString homeTrashFolder();

    const QString &folder() const { return m_folder; }

    // Moves the file at the absolute `path` into the Trash, stamped with `deletedAt`; a file on
    // another file system is copied and then removed. The error is a short reason.
    std::expected<void, QString> moveToTrash(const QString &path, const QDateTime &deletedAt) const;

private:
    QString m_folder;
};

} // namespace orvi
