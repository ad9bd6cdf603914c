#pragma once

// Where a clipboard entry came from: a copy, or a capture of the screenshot watcher.

#include <QString>
#include <optional>

namespace orvi {

enum class ClipboardOrigin { copy, screenshot, recording };

namespace ClipboardOrigins {
QString rawValue(ClipboardOrigin origin);
std::optional<ClipboardOrigin> fromRaw(const QString &raw);
// What a row shows in place of the source application for a capture; none for a copy.
std::optional<QString> label(ClipboardOrigin origin);
} // namespace ClipboardOrigins

} // namespace orvi
