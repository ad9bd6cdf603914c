#pragma once

// The kind menu of the clipboard tab: which entries each choice lets through.

#include "core/Clipboard/ClipboardItem.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class ClipboardKindFilter { all, pinned, text, url, image, files };

namespace ClipboardKindFilters {
QString rawValue(ClipboardKindFilter filter);
std::optional<ClipboardKindFilter> fromRaw(const QString &raw);
QString label(ClipboardKindFilter filter);
QList<ClipboardKindFilter> allCases();
bool lets(ClipboardKindFilter filter, const ClipboardItem &item);
} // namespace ClipboardKindFilters

} // namespace orvi
