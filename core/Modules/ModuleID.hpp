#pragma once

// The name of a module: a stored text (user defaults, settings backups), so its spelling never changes.

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

struct ModuleID {
    QString rawValue;

    ModuleID() = default;
    // Any text makes an id; nothing is validated.
    ModuleID(QString raw)
        : rawValue(std::move(raw))
    {
    }

    // A JSON string.
    QJsonValue toJson() const { return rawValue; }
    static std::optional<ModuleID> fromJson(const QJsonValue &value);

    friend bool operator==(const ModuleID &, const ModuleID &) = default;
    friend bool operator<(const ModuleID &a, const ModuleID &b) { return a.rawValue < b.rawValue; }
};

inline size_t qHash(const ModuleID &id, size_t seed = 0) noexcept
{
    return qHash(id.rawValue, seed);
}

} // namespace orvi

template <> struct std::hash<orvi::ModuleID> {
    size_t operator()(const orvi::ModuleID &id) const noexcept { return qHash(id.rawValue); }
};
