#pragma once

// The full rule for a capture's file name: its extension, then the prefixes the system's screenshot
// tools give their files (or the user's own prefix, for screenshots only).

#include "core/Capture/CaptureFileClassifier.hpp"

#include <QStringList>

namespace orvi::CaptureNameMatcher {

extern const QStringList screenshotPrefixes;
extern const QStringList recordingPrefixes;

std::optional<CaptureKind> match(const QString &fileName, const std::optional<QString> &customPrefix);

} // namespace orvi::CaptureNameMatcher
