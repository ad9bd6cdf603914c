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
    ShellPreferences candidate = m_prefs;
    edit(candidate);
    candidate = candidate.clamped();
    if (candidate == m_prefs)
        return false;
    m_prefs = candidate;
    Q_EMIT prefsChanged();
    m_store.save(candidate);
    if (onChange)
        onChange(candidate);
    return true;
}

} // namespace orvi
