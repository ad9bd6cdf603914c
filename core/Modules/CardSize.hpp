#pragma once

// The card size a module prefers.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class CardSize { small, medium, large };

namespace CardSizes {
QString rawValue(CardSize size);
std::optional<CardSize> fromRaw(const QString &raw);
// Every size, smallest first.
QList<CardSize> allCases();
inline QJsonValue toJson(CardSize size)
{
    return rawValue(size);
}
std::optional<CardSize> fromJson(const QJsonValue &value);
} // namespace CardSizes

} // namespace orvi
