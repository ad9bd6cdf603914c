#pragma once

// The copies of note text that could not be saved at quit, kept in Orvi's data folder and
// remembered in the settings until the user has read where they are.

#include <QString>
#include <QStringList>

namespace orvi {

class FileManager;
class NoteFiles;
class UserDefaults;

class NoteRecovery {
public:
    // Reads the copies remembered under `key`.
    NoteRecovery(UserDefaults &defaults, QString key, NoteFiles &files, FileManager &fileManager,
        const QString &applicationSupport);

    const QStringList &copies() const { return m_copies; }
    const QString &folder() const { return m_folder; }
    // A new copy of `text`; false when even that cannot be written.
    bool keep(const QString &text);
    // False when there was nothing to forget.
    bool forget();
    // The copy, or their folder when there are several, in the file manager.
    void reveal() const;

private:
    UserDefaults &m_defaults;
    QString m_key;
    NoteFiles &m_files;
    FileManager &m_fileManager;
    QString m_folder;
    QStringList m_copies;
};

} // namespace orvi
