#pragma once

// The fixed limits of video thumbnails and the rules of the video-limit setting.

#include <QList>
#include <QtGlobal>
#include <optional>

namespace orvi::ClipboardVideoLimits {

inline constexpr qint64 maxThumbnailSourceBytes = 2'147'483'648;
inline constexpr qint64 maxThumbnailBytes = 204'800;
inline constexpr int thumbnailMaxPixel = 320;
inline constexpr double thumbnailTimeoutSeconds = 3;
inline constexpr int defaultSourceLimitGB = 2;
QList<int> sourceLimitOptionsGB();

// The argument when it is one of the options; otherwise the default.
int clampSourceLimitGB(qint64 gb);
// The clamped choice in bytes (gigabytes of 2^30 bytes).
qint64 sourceLimitBytes(qint64 gb);

// Absent size, or 0 <= size <= limit.
bool shouldGenerateThumbnail(std::optional<qint64> fileBytes, qint64 limitBytes);
// 1 <= count <= maxThumbnailBytes.
bool thumbnailFits(qint64 byteCount);

} // namespace orvi::ClipboardVideoLimits
