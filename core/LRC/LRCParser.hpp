#pragma once

// LRC text to a lyrics document. The parser never fails: text without a usable time tag gives an
// unsynced document of its plain lines.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace orvi {

struct LyricLine {
    double time = 0; // seconds from the start of the track; 0 in an unsynced document
    QString text;

    friend bool operator==(const LyricLine &, const LyricLine &) = default;
};

size_t qHash(const LyricLine &line, size_t seed = 0);

struct LyricsDocument {
    QList<LyricLine> lines; // sorted by time when synced, text order otherwise
    QHash<QString, QString> metadata; // lower-cased header keys, never "offset"
    int offsetMilliseconds = 0;
    bool isSynced = false;

    // The line's time corrected by the file's own offset: a positive offset shows lines earlier.
    double effectiveTime(const LyricLine &line) const;
    // The last line whose effective time is not after the given time; nothing before the first line.
    std::optional<qsizetype> currentLineIndex(double time) const;
    std::optional<LyricLine> currentLine(double time) const;
    std::optional<double> nextLineTime(double after) const;

    friend bool operator==(const LyricsDocument &, const LyricsDocument &) = default;
};

namespace LRCParser {

LyricsDocument parse(const QString &text);
// The body of a tag, brackets excluded, as seconds.
std::optional<double> parseTimestamp(QStringView body);
std::optional<std::pair<QString, QString>> parseMetadataTag(QStringView body);
std::optional<int> parseOffset(QStringView value);
QString stripWordTags(const QString &text);

} // namespace LRCParser

} // namespace orvi
