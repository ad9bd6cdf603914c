/*
 * Keeps the preferences loaded from the store and commits every edit, so any listener sees only
 * values that passed through ShellPreferences::applying.
 */
#include "app/Shell/ShellPreferencesModel.hpp"

namespace orvi {

ShellPreferencesModel::ShellPreferencesModel(ShellPreferencesStore store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_prefs(m_store.load())
{
}

bool ShellPreferencesModel::change(const std::function<void(ShellPreferences &)> &edit)
{
    const std::optional<ShellPreferences> candidate = ShellPreferences::applying(m_prefs, edit);
    if (!candidate)
        return false;
    m_prefs = *candidate;
    // The signal fires before the save and before onChange, so QML bindings update first.
    Q_EMIT prefsChanged();
    m_store.save(m_prefs);
    if (onChange)
        onChange(m_prefs);
    return true;
}

} // namespace orvi
