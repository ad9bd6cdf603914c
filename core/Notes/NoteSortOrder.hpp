#pragma once

// The two orders of the notes list, with their stored raw values and shown labels.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class NoteSortOrder { modifiedNewestFirst, titleAscending };

namespace NoteSortOrders {
QString rawValue(NoteSortOrder order);
// Only the two exact raw values.
std::optional<NoteSortOrder> fromRaw(const QString &raw);
QString label(NoteSortOrder order);
// Both orders, newest first before title.
QList<NoteSortOrder> allCases();
} // namespace NoteSortOrders

} // namespace orvi
