#pragma once

// The lyrics service Orvi asks, and how Orvi introduces itself there. Fixed at build time.

#include <QString>

namespace orvi::LyricsEndpoint {

inline const QString host = QStringLiteral("lrclib.net");
inline const QString baseAddress = QStringLiteral("https://lrclib.net");
inline const QString userAgent = QStringLiteral("Orvi/0.1.0 (https://orvi.app)");

} // namespace orvi::LyricsEndpoint
