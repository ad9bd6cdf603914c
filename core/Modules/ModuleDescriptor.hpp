#pragma once

// What every module says about itself: identity, tab title and symbol, permissions, default and card size.

#include "core/Modules/CardSize.hpp"
#include "core/Modules/ModuleID.hpp"
#include "core/Modules/PermissionKind.hpp"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <expected>

namespace orvi {

struct ModuleDescriptor {
    ModuleID id;
    QString title;
    QString systemImage;
    QList<PermissionKind> permissions;
    bool enabledByDefault = false;
    CardSize preferredCardSize = CardSize::medium;

    // The six keys "id", "title", "systemImage", "permissions", "enabledByDefault", "preferredCardSize";
    // decoding requires all of them.
    QJsonObject toJson() const;
    static std::expected<ModuleDescriptor, QString> fromJson(const QJsonValue &value);

    friend bool operator==(const ModuleDescriptor &, const ModuleDescriptor &) = default;
};

} // namespace orvi
