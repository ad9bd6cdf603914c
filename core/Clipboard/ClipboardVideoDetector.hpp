#pragma once

// Recognising video files by their extension and video data by its pasteboard type.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::ClipboardVideoDetector {

const QSet<QString> &videoExtensions();
const QSet<QString> &videoUTIs();

// Spaces and tabs trimmed at both ends, lower-cased, then looked up.
bool isVideoExtension(const QString &extension);
// By the last path component's extension; a hidden name such as ".mov" is not a video.
bool isVideoPath(const QString &path);
std::optional<QString> firstVideoPath(const QStringList &paths);
// Lower-cased (not trimmed), then looked up.
bool isVideoUTI(const QString &type);
std::optional<QString> firstVideoType(const QStringList &types);

} // namespace orvi::ClipboardVideoDetector
