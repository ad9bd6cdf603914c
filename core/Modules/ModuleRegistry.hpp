#pragma once

// The registered modules: which are enabled, in which order the tabs show, and which one fills the
// closed notch. Every change moves `revision` and is announced twice: first `onRevisionChanged` (for
// the published counter of the app layer's wrapper), then `onChange`.

#include "core/Modules/ModuleSettingsStore.hpp"
#include "core/Modules/OrviModule.hpp"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

namespace orvi {

class ModuleRegistry {
public:
    // Which module ids a registry admits.
    using Admission = std::function<bool(const ModuleID &)>;

    // Admits the modules this release shows; tests of the carried modules admit theirs as well.
    explicit ModuleRegistry(ModuleSettingsStore store, Admission admits = {});

    // Adds a module (not owned: it must outlive the registry). Refuses, returning false, a module it
    // does not admit and a second module with an id already registered.
    bool registerModule(OrviModule *module);

    bool isEnabled(const ModuleID &id) const;
    // Home and unregistered ids are ignored; a value equal to the current one writes nothing.
    void setEnabled(bool enabled, const ModuleID &id);

    OrviModule *module(const ModuleID &id) const;

    // Display order, enabled or not, home first.
    QList<OrviModule *> allInOrder() const;
    // The enabled modules in display order: what the tab bar shows.
    QList<OrviModule *> tabs() const;
    // Display order without home: the reorderable list of the settings window.
    QList<OrviModule *> configurableInOrder() const;

    // The enabled module whose compact views fill the closed notch, with its state.
    std::optional<std::pair<OrviModule *, CompactState>> compactCandidate() const;

    // Moves the entries of `configurableInOrder` at `offsets` before the entry at `destination` (an
    // offset into the list before the move), keeping their relative order, and saves the result.
    // Offsets outside the list are ignored; the destination is brought into the list.
    void move(const QList<int> &offsets, int destination);

    // Saves the given order (unregistered ids dropped, missing modules after it in their current order).
    void applyOrder(const QList<ModuleID> &ids);

    int revision() const { return m_revision; }
    const ModuleSettingsStore &store() const { return m_store; }

    std::function<void()> onRevisionChanged;
    std::function<void()> onChange;

private:
    void changed();
    static QList<ModuleID> idsOf(const QList<OrviModule *> &modules);

    ModuleSettingsStore m_store;
    Admission m_admits;
    QHash<ModuleID, OrviModule *> m_modulesByID;
    QList<ModuleID> m_registrationOrder;
    int m_revision = 0;
};

} // namespace orvi
