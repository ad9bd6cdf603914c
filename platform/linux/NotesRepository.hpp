#pragma once

// One notes folder on disk: lists, reads, creates, saves, renames and deletes its Markdown files.
// Entries are never followed through symbolic links; writes are atomic UTF-8 without a byte-order
// mark; nothing is cached between calls (a listing reuses only the summaries it is given).

#include "platform/NoteFiles.hpp"

#include <QList>
#include <QSet>
#include <QString>
#include <expected>
#include <functional>
#include <optional>

namespace orvi {

class NotesRepository {
public:
    // Takes a file's path and removes it (permanently, or to the Trash); the error is a short reason.
    using Removal = std::function<std::expected<void, QString>(const QString &path)>;

    explicit NotesRepository(QString directory);

    const QString &directory() const { return m_directory; }

    // Missing folders are made private to the user (0700); the error holds the system's error
    // number (e.g. EACCES).
    std::expected<void, NotesError> ensureDirectory() const;
    // Every entry's name, hidden ones and folders included; empty when the folder cannot be read.
    QSet<QString> existingFileNames() const;
    // The note files in listing order: regular files with a safe name. Links and names that are not
    // valid UTF-8 are counted, not listed; folders and other entries are left out. A file whose
    // stamp is that of its summary in `known` keeps that summary without being read.
    NoteListing list(const QList<NoteSummary> &known = {}) const;
    std::expected<NoteContent, NotesError> read(const QString &fileName) const;
    std::expected<NoteCreated, NotesError> create(const QString &content) const;
    // With `over`, only over a file that still holds that version's bytes (see NoteFiles::save);
    // `keptAside` is set to the name another program's file was kept under, if one was.
    std::expected<NoteVersion, NotesError> save(const QString &fileName, const QString &content,
        const std::optional<NoteVersion> &over = std::nullopt, QString *keptAside = nullptr) const;
    bool hasChangedSince(const QString &fileName, const NoteVersion &version) const;
    std::expected<QString, NotesError> renameToMatchTitle(
        const QString &fileName, const QString &content) const;
    // Without a removal the file is unlinked.
    std::expected<void, NotesError> remove(const QString &fileName, const Removal &removal = {}) const;
    // Removes the temporary files of notes' atomic writes last changed before `before`; how many.
    int sweepTemporaryFiles(const QDateTime &before) const;

private:
    QString pathOf(const QString &fileName) const;
    bool exists(const QString &fileName) const;
    std::expected<NoteVersion, NotesError> write(const QString &content, const QString &fileName,
        const std::optional<NoteVersion> &over, QString *keptAside) const;
    std::optional<QString> keepAside(const QByteArray &path, const QString &fileName) const;

    QString m_directory;
};

} // namespace orvi
