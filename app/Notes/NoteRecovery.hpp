#pragma once

// The copies of note text that could not be saved at quit, kept in a folder of Orvi's own (the
// first of its folders that takes them) and remembered in the settings until the user has read
// where they are.

#include <QString>
#include <QStringList>

namespace orvi {

class FileManager;
class NoteFiles;
class UserDefaults;

class NoteRecovery {
public:
    // Reads the copies remembered under `key`. `places` are Orvi's folders, best first; the copies
    // go in a folder inside the first that takes them.
    NoteRecovery(UserDefaults &defaults, QString key, NoteFiles &files, FileManager &fileManager,
        const QStringList &places);

    const QStringList &copies() const { return m_copies; }
    // The folders that hold the copies, in the order the copies were made.
    QStringList copyFolders() const;
    // A new copy of `text`; false when no folder took it.
    bool keep(const QString &text);
    // False when there was nothing to forget.
    bool forget();
    // The copy, or their folders when there are several, in the file manager.
    void reveal() const;

private:
    UserDefaults &m_defaults;
    QString m_key;
    NoteFiles &m_files;
    FileManager &m_fileManager;
    QStringList m_folders;
    QStringList m_copies;
};

} // namespace orvi
