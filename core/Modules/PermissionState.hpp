#pragma once

// What the system said about a permission a module may ask for.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class PermissionState { notRequired, unknown, granted, denied };

namespace PermissionStates {
QString rawValue(PermissionState state);
std::optional<PermissionState> fromRaw(const QString &raw);
inline QJsonValue toJson(PermissionState state)
{
    return rawValue(state);
}
std::optional<PermissionState> fromJson(const QJsonValue &value);

// The most severe state present: denied, then unknown, then granted, then notRequired
// (also for an empty list).
PermissionState worst(const QList<PermissionState> &states);
} // namespace PermissionStates

} // namespace orvi
