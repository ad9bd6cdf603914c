#include "app/Support/GlobalShortcut.hpp"

#include "app/Support/ShortcutText.hpp"

#include "core/Backup/BackupSettings.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/System/ShortcutAdvisor.hpp"
#include "core/Text/EnumTable.hpp"
#include "platform/GlobalShortcuts.hpp"

#include <QKeySequence>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

constexpr auto nameTable = enumTable<ShortcutName>({
    {ShortcutName::togglePanel, u"togglePanel"},
    {ShortcutName::openClipboard, u"openClipboard"},
    {ShortcutName::pastePlainText, u"pastePlainText"},
    {ShortcutName::toggleCaffeine, u"toggleCaffeine"},
});

// Control, Option and Command of the original default: Super, Alt and Ctrl here (KeyLabels).
constexpr Qt::KeyboardModifiers kDefaultModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

QString ShortcutNames::rawValue(ShortcutName name)
{
    return nameTable.rawValue(name);
}

std::optional<ShortcutName> ShortcutNames::fromRaw(const QString &raw)
{
    return nameTable.fromRaw(raw);
}

GlobalShortcut::GlobalShortcut(UserDefaults &defaults, GlobalShortcuts &system, DesktopShortcuts *desktop)
    : m_defaults(defaults)
    , m_system(system)
    , m_desktop(desktop)
{
    if (!m_desktop)
        return;
    // The service coming takes over from the X11 grabs (both would fire); its going gives them back,
    // with the stored keys.
    m_desktop->onAvailableChanged = [this](bool) {
        for (ShortcutName name : ShortcutNames::all) {
            if (showSequence(name, {}) && onChanged)
                onChanged(name);
            claim(name, DesktopShortcuts::Assign::keepDesktops);
        }
    };
    m_desktop->onPressed = [this](const QString &raw) {
        const std::optional<ShortcutName> name = ShortcutNames::fromRaw(raw);
        if (!name)
            return;
        // A copy: the handler may replace the handlers.
        if (const auto handler = m_handlers[indexOf(*name)])
            handler();
    };
    m_desktop->onRegistered
        = [this](const QString &raw, auto asked, auto held) { registered(raw, asked, held); };
    m_desktop->onChangedInDesktop = [this](const QString &raw, auto held) { changedInDesktop(raw, held); };
    // A service that does not answer leaves the name to the X11 grab, which works over X11 windows.
    m_desktop->onFailed = [this](const QString &raw) {
        const std::optional<ShortcutName> name = ShortcutNames::fromRaw(raw);
        const std::optional<QKeyCombination> combination = name ? shortcut(*name) : std::nullopt;
        if (!combination || !m_handlers[indexOf(*name)])
            return;
        if (!m_system.bind(raw, *combination, m_handlers[indexOf(*name)]) && onRefused)
            onRefused(*name, *combination);
    };
}

QString GlobalShortcut::storageKey(ShortcutName name)
{
    return u"orvi.shortcut."_s + ShortcutNames::rawValue(name);
}

std::optional<QKeyCombination> GlobalShortcut::defaultShortcut(ShortcutName name)
{
    switch (name) {
    case ShortcutName::togglePanel:
        return QKeyCombination(kDefaultModifiers, Qt::Key_Space);
    case ShortcutName::openClipboard:
        return QKeyCombination(kDefaultModifiers, Qt::Key_V);
    case ShortcutName::pastePlainText:
        return std::nullopt;
    case ShortcutName::toggleCaffeine:
        return QKeyCombination(kDefaultModifiers, Qt::Key_C);
    }
    return std::nullopt;
}

QString GlobalShortcut::text(ShortcutName name) const
{
    const DesktopKeys &sequence = m_sequences[indexOf(name)];
    return sequence.hasSequence() ? ShortcutText::describe(sequence) : ShortcutText::describe(shortcut(name));
}

std::optional<QKeyCombination> GlobalShortcut::shortcut(ShortcutName name) const
{
    const std::optional<QString> stored = m_defaults.string(storageKey(name));
    if (!stored)
        return defaultShortcut(name);
    const QKeySequence sequence = QKeySequence::fromString(*stored, QKeySequence::PortableText);
    // An empty or unreadable text means the user cleared the shortcut.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence[0];
}

void GlobalShortcut::setShortcut(ShortcutName name, std::optional<QKeyCombination> combination)
{
    // A choice made in Orvi replaces the desktop's keys.
    showSequence(name, {});
    store(name, combination);
    claim(name);
    if (onChanged)
        onChanged(name);
}

void GlobalShortcut::reset(ShortcutName name)
{
    showSequence(name, {});
    m_defaults.remove(storageKey(name));
    claim(name);
    if (onChanged)
        onChanged(name);
}

void GlobalShortcut::install(std::function<void()> onTrigger)
{
    m_handlers[indexOf(ShortcutName::togglePanel)] = std::move(onTrigger);
    claim(ShortcutName::togglePanel, DesktopShortcuts::Assign::keepDesktops);
}

void GlobalShortcut::installClipboard(std::function<void()> onOpen, std::function<void()> onPastePlain)
{
    m_handlers[indexOf(ShortcutName::openClipboard)] = std::move(onOpen);
    m_handlers[indexOf(ShortcutName::pastePlainText)] = std::move(onPastePlain);
    claim(ShortcutName::openClipboard, DesktopShortcuts::Assign::keepDesktops);
    claim(ShortcutName::pastePlainText, DesktopShortcuts::Assign::keepDesktops);
}

QStringList GlobalShortcut::adviceMessages() const
{
    const DesktopKeys &sequence = m_sequences[indexOf(ShortcutName::togglePanel)];
    // The stored choice is not what fires while the desktop holds a sequence alone.
    if (sequence.hasSequence() && !sequence.combination())
        return {};
    const std::optional<QKeyCombination> current = shortcut(ShortcutName::togglePanel);
    if (!current)
        return {u"Sem atalho definido: o painel só abre pelo mouse ou pelo ícone na bandeja."_s};
    const Qt::KeyboardModifiers mods = current->keyboardModifiers();
    ShortcutModifiers modifiers;
    if (mods & Qt::ControlModifier)
        modifiers.rawValue |= ShortcutModifiers::command;
    if (mods & Qt::AltModifier)
        modifiers.rawValue |= ShortcutModifiers::option;
    if (mods & Qt::ShiftModifier)
        modifiers.rawValue |= ShortcutModifiers::shift;
    if (mods & Qt::MetaModifier)
        modifiers.rawValue |= ShortcutModifiers::control;
    QStringList messages;
    for (const ShortcutAdvice &advice : ShortcutAdvisor::advice(modifiers, current->key() == Qt::Key_Space))
        messages.append(advice.message());
    return messages;
}

void GlobalShortcut::store(ShortcutName name, std::optional<QKeyCombination> combination)
{
    m_defaults.setString(storageKey(name),
        combination ? QKeySequence(*combination).toString(QKeySequence::PortableText) : QString());
}

void GlobalShortcut::claim(ShortcutName name, DesktopShortcuts::Assign assign)
{
    const QString raw = ShortcutNames::rawValue(name);
    const auto &handler = m_handlers[indexOf(name)];
    const std::optional<QKeyCombination> combination = shortcut(name);
    if (m_desktop && m_desktop->available()) {
        m_system.unbind(raw);
        // Listed even with no keys, so that the user can give it some in the desktop's settings.
        if (handler)
            m_desktop->bind(raw, BackupShortcutNames::label(raw), combination, assign);
        else
            m_desktop->unbind(raw);
        return;
    }
    if (!handler || !combination) {
        m_system.unbind(raw);
        return;
    }
    if (!m_system.bind(raw, *combination, handler) && onRefused)
        onRefused(name, *combination);
}

void GlobalShortcut::registered(
    const QString &raw, std::optional<QKeyCombination> asked, const DesktopKeys &held)
{
    const std::optional<ShortcutName> name = ShortcutNames::fromRaw(raw);
    // An answer to a bind the user's choice has moved on from is left to the later bind's answer.
    if (!name || asked != shortcut(*name))
        return;
    // Keys other than asked (a sequence the service kept among them) were set in the desktop's
    // settings.
    if (!held.sequences.isEmpty())
        return changedInDesktop(raw, held);
    // Taken by another program, or cleared in the desktop's settings while Orvi was not running:
    // the user's choice stays recorded, and shows as held elsewhere.
    if (asked && onRefused)
        onRefused(*name, *asked);
}

void GlobalShortcut::changedInDesktop(const QString &raw, const DesktopKeys &held)
{
    const std::optional<ShortcutName> name = ShortcutNames::fromRaw(raw);
    if (!name)
        return;
    const bool shown = showSequence(*name, held.hasSequence() ? held : DesktopKeys {});
    const std::optional<QKeyCombination> combination = held.combination();
    // A sequence alone leaves the stored choice as it was: the settings format holds one combination.
    const bool stores = (combination || !held.hasSequence()) && combination != shortcut(*name);
    // Stored without a bind back: the service holds it already.
    if (stores)
        store(*name, combination);
    if ((stores || shown) && onChanged)
        onChanged(*name);
}

bool GlobalShortcut::showSequence(ShortcutName name, const DesktopKeys &keys)
{
    if (m_sequences[indexOf(name)] == keys)
        return false;
    m_sequences[indexOf(name)] = keys;
    if (keys.hasSequence())
        OrviLog::shared().log(u"atalhos"_s,
            u"o Plasma guarda para %1 uma sequência de teclas (\"%2\"): o Orvi a mostra nos ajustes e não a grava"_s
                .arg(ShortcutNames::rawValue(name), ShortcutText::describe(keys)));
    return true;
}

} // namespace orvi
