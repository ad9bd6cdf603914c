/*
 * Loads the user's links once at construction, keeping what decode accepted and logging how many
 * stored records it dropped. Every setUser writes the whole list back through save.
 */
#include "core/Home/OrviShortcutStore.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

OrviShortcutStore::OrviShortcutStore(UserDefaults &defaults)
    : m_defaults(defaults)
{
    const OrviUserShortcuts::Decoded decoded
        = OrviUserShortcuts::decode(m_defaults.data(OrviUserShortcuts::storageKey));
    m_user = decoded.shortcuts;
    if (decoded.skipped > 0)
        OrviLog::shared().log(
            u"home"_s, u"atalhos guardados ignorados: "_s + QString::number(decoded.skipped));
}

void OrviShortcutStore::setUser(const QList<OrviShortcut> &user)
{
    // onChange runs only after the save, so a listener reading the defaults sees the new list.
    m_user = user;
    save();
    if (onChange)
        onChange();
}

void OrviShortcutStore::save()
{
    if (const std::optional<QByteArray> data = OrviUserShortcuts::encode(m_user))
        m_defaults.setData(OrviUserShortcuts::storageKey, *data);
}

} // namespace orvi
