#pragma once

// The modules' enabled flags and tab order in the user defaults, with the one-time migration of
// settings written by earlier builds.

#include "core/Modules/ModuleID.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

class UserDefaults;

class ModuleSettingsStore {
public:
    static inline const QString enabledKeyPrefix = QStringLiteral("orvi.module.enabled.");
    static inline const QString orderKey = QStringLiteral("orvi.module.order");
    static inline const QString migratedV01Key = QStringLiteral("orvi.module.migratedV01");

    // The defaults must outlive the store.
    explicit ModuleSettingsStore(UserDefaults &defaults);

    UserDefaults &defaults() const { return *m_defaults; }

    // The flag the user chose, none when nothing was ever written for the id.
    std::optional<bool> enabled(const ModuleID &id) const;
    void setEnabled(const ModuleID &id, bool enabled);

    // Empty when absent or not a list of texts.
    QList<ModuleID> savedOrder() const;
    void setSavedOrder(const QList<ModuleID> &ids);

    // Runs once per defaults domain: gives every visible module an explicit flag (never all off) and
    // drops hidden ids from a stored order.
    void migrateToV01IfNeeded();

    static QString enabledKey(const ModuleID &id) { return enabledKeyPrefix + id.rawValue; }

private:
    UserDefaults *m_defaults;
};

} // namespace orvi
