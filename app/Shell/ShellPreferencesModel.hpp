#pragma once

// The current shell preferences, published, with their store and the change callback.

#include "core/Shell/ShellPreferencesStore.hpp"

#include <QObject>
#include <functional>

namespace orvi {

class ShellPreferencesModel final : public QObject {
    Q_OBJECT
public:
    // Loads at once from the store's defaults, which must outlive the model.
    explicit ShellPreferencesModel(ShellPreferencesStore store, QObject *parent = nullptr);

    const ShellPreferences &prefs() const { return m_prefs; }
    const ShellPreferencesStore &store() const { return m_store; }

    // Every writer's change: the edited copy is clamped; when it differs from the current value it is
    // published, saved and handed to `onChange`. Returns whether anything changed.
    bool change(const std::function<void(ShellPreferences &)> &edit);

    std::function<void(const ShellPreferences &)> onChange;

Q_SIGNALS:
    void prefsChanged();

private:
    ShellPreferencesStore m_store;
    ShellPreferences m_prefs;
};

} // namespace orvi
