#pragma once

// Which files of the capture folder can be captures at all: by extension, never hidden or
// half-written ones.

#include <QSet>
#include <QString>
#include <optional>

namespace orvi {

enum class CaptureKind { screenshot, recording };

namespace CaptureFileClassifier {
extern const QSet<QString> imageExtensions;
extern const QSet<QString> videoExtensions;

// The kind by extension (case ignored); none for hidden, temporary and other files.
std::optional<CaptureKind> classify(const QString &fileName);
// Whether the name begins like a system capture's, case-sensitively and with no separator rule.
bool looksSystemGenerated(const QString &fileName);
} // namespace CaptureFileClassifier

} // namespace orvi
