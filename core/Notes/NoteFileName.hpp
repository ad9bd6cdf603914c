#pragma once

// How a note's title becomes a safe, unique file name in the notes folder, and which names are
// note files at all.

#include "core/Notes/NotesError.hpp"

#include <QSet>
#include <QString>
#include <QStringView>
#include <expected>

namespace orvi::NoteFileName {

inline const QString fileExtension = QStringLiteral("md");
inline const QString fallbackStem = QStringLiteral("Sem título");
// The stem of a note made with no content.
inline const QString newNoteStem = QStringLiteral("Nova nota");
inline constexpr qsizetype maxStemCharacters = 80;
inline constexpr qsizetype maxStemBytes = 200;
inline constexpr qsizetype maxNameBytes = 255;

// stem + ".md".
QString fileName(const QString &stem);
// The name without ".md" (any case); other names unchanged.
QString stem(const QString &name);

// A name that may be used as a note file: not empty, at most 255 bytes, not hidden, no "/" or NUL
// (so it names an entry of the folder itself), ending in ".md" (any case) after a non-empty stem.
// Dots, colons and backslashes are ordinary characters of a Linux file name.
bool isSafe(QStringView name);

// A stem made from a title: NFC, runs of blank characters (line breaks, tabs, spaces, control and
// format characters) as one space, forbidden characters as "-", at most 80 characters and 200 bytes,
// no spaces or dots at either end; "Sem título" when nothing is left.
QString safeStem(QStringView title);

// The stem itself, or stem + " 2", " 3", … : the first whose file name is not in `existing`,
// ignoring case and Unicode normalisation. Before a number, a stem is cut by whole characters as
// far as its file name needs to stay within 255 bytes.
QString unique(const QString &stem, const QSet<QString> &existing);

// Whether `current` already matches `desired` up to case, normalisation and a numeric suffix
// (" 3", " -1", " +7").
bool sameStemFamily(QStringView current, QStringView desired);

// The stem of a note created with `content`.
QString stemForNewNote(QStringView content);

// The name a note in `fileName` should have for its text: the same name when the text is blank or
// the name already matches the title, else a unique name after the title among `others` (the
// folder's other entries). unsafeName when the title makes a name that may not be used.
std::expected<QString, NotesError> nameForTitle(
    const QString &fileName, QStringView content, const QSet<QString> &others);

} // namespace orvi::NoteFileName
