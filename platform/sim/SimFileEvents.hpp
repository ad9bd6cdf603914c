/*
 * Folders are a hash from path to a name-ordered map of files. Each change goes through a
 * per-folder notifier that watch subscribes to. put, putSized, remove and removeFolder notify
 * synchronously, so watcher callbacks run before those calls return. The public flags make listing
 * or watching fail, while read ignores them.
 */
#pragma once

// Folders in memory for tests: files are put, grown and removed by the test, and every change
// notifies the folder's watchers at once.

#include "platform/FileEvents.hpp"

#include <QHash>
#include <QMap>

namespace orvi {

class SimFileEvents final : public FileEvents {
public:
    struct File {
        QByteArray bytes;
        // What a listing reports (a file being written may report less than it will hold).
        qint64 size = 0;
        bool symlink = false;
    };

    void makeFolder(const QString &folder) { m_folders.insert(folder, {}); }
    // Adds or replaces a file and notifies.
    void put(const QString &folder, const QString &name, const QByteArray &bytes, bool symlink = false)
    {
        putSized(folder, name, bytes, bytes.size(), symlink);
    }
    void putSized(const QString &folder, const QString &name, const QByteArray &bytes, qint64 size,
        bool symlink = false)
    {
        // operator[] creates a missing folder, so putting a file into an unknown folder makes that
        // folder exist.
        m_folders[folder].insert(name, File {bytes, size, symlink});
        notify(folder, Change::contents);
    }
    void remove(const QString &folder, const QString &name)
    {
        // Removing from a missing folder creates it empty, and watchers are notified even when no
        // file was removed.
        m_folders[folder].remove(name);
        notify(folder, Change::contents);
    }
    void removeFolder(const QString &folder)
    {
        m_folders.remove(folder);
        // Watchers stay subscribed after folderGone and hear later changes if the folder is made
        // again.
        notify(folder, Change::folderGone);
    }
    bool failListing = false;
    bool failWatch = false;
    int watcherCount(const QString &folder) const { return m_watchers.value(folder).count(); }

    bool directoryExists(const QString &path) const override { return m_folders.contains(path); }
    std::optional<QList<FolderFile>> list(const QString &folder) const override
    {
        if (failListing || !m_folders.contains(folder))
            return std::nullopt;
        QList<FolderFile> files;
        for (const auto &[name, file] : m_folders.value(folder).asKeyValueRange())
            if (!file.symlink && !name.startsWith(u'.'))
                files.append({name, file.size});
        return files;
    }
    Subscription watch(const QString &folder, std::function<void(Change)> onChange) override
    {
        // An unknown folder, or failWatch, gives a default Subscription and registers no callback.
        if (failWatch || !m_folders.contains(folder))
            return {};
        return m_watchers[folder].subscribe(std::move(onChange));
    }
    std::optional<QByteArray> read(const QString &path, qint64 maxBytes) const override
    {
        // The path is split at its last slash: a/b/c.txt is looked up as c.txt in folder a/b.
        const qsizetype slash = path.lastIndexOf(u'/');
        const auto folder = m_folders.constFind(path.left(slash));
        if (folder == m_folders.constEnd())
            return std::nullopt;
        const auto file = folder->constFind(path.mid(slash + 1));
        // The limit is checked against the real bytes, not the size a listing reports.
        if (file == folder->constEnd() || file->symlink || file->bytes.size() > maxBytes)
            return std::nullopt;
        return file->bytes;
    }

private:
    void notify(const QString &folder, Change change) { m_watchers[folder].notify(change); }

    QHash<QString, QMap<QString, File>> m_folders;
    QHash<QString, Notifier<Change>> m_watchers;
};

} // namespace orvi
