/*
 * Shows one named global shortcut and records a new one for it. The text is read from the
 * shortcuts on every call, and each key press is classified by readPress before anything is
 * stored.
 */
#include "app/Settings/NamedShortcutModel.hpp"

#include "app/Support/ShortcutText.hpp"

namespace orvi {

NamedShortcutModel::NamedShortcutModel(GlobalShortcut &shortcuts, ShortcutName name, QObject *parent)
    : QObject(parent)
    , m_shortcuts(shortcuts)
    , m_name(name)
{
}

QString NamedShortcutModel::shortcutText() const
{
    return m_shortcuts.text(m_name);
}

bool NamedShortcutModel::recordShortcut(int key, int modifiers)
{
    const ShortcutText::RecordedPress press = ShortcutText::readPress(key, modifiers);
    switch (press.kind) {
    // A lone modifier keeps recording, and a cancel ends it without storing anything or emitting a
    // signal.
    case ShortcutText::RecordedPress::waiting:
        return false;
    case ShortcutText::RecordedPress::cancelled:
        return true;
    case ShortcutText::RecordedPress::cleared:
        // Both writes fall through to the one signal, so the recorder re-reads the text
        // afterwards.
        m_shortcuts.setShortcut(m_name, std::nullopt);
        break;
    case ShortcutText::RecordedPress::combination:
        m_shortcuts.setShortcut(m_name, press.keys);
        break;
    }
    Q_EMIT shortcutChanged();
    return true;
}

} // namespace orvi
