#pragma once

// The copies of note text that could not be saved at quit, kept in a folder of Orvi's own (the
// first of its folders that takes them) and remembered in the settings until the user has read
// where they are. A remembered copy that is no longer on disk at start is told as gone.

#include <QString>
#include <QStringList>

namespace orvi {

class FileManager;
class NoteFiles;
class UserDefaults;

class NoteRecovery {
public:
    // Reads the copies remembered under `key`, and looks which are still there. `places` are Orvi's
    // folders that outlive the session, best first; the copies go in a folder inside the first
    // that takes them.
    NoteRecovery(UserDefaults &defaults, QString key, NoteFiles &files, FileManager &fileManager,
        const QStringList &places);

    // Every copy remembered, there or gone.
    const QStringList &copies() const { return m_copies; }
    // The copies still on disk, in the order they were made.
    const QStringList &present() const { return m_present; }
    qsizetype goneCount() const { return m_copies.size() - m_present.size(); }
    // The folders that hold the copies still on disk, in the order the copies were made.
    QStringList presentFolders() const;
    // A new copy of `text`; false when no folder took it.
    bool keep(const QString &text);
    // False when there was nothing to forget.
    bool forget();
    // The copy, or their folders when there are several, in the file manager; only those still there.
    void reveal() const;

private:
    UserDefaults &m_defaults;
    QString m_key;
    NoteFiles &m_files;
    FileManager &m_fileManager;
    QStringList m_folders;
    QStringList m_copies;
    QStringList m_present;
};

} // namespace orvi
