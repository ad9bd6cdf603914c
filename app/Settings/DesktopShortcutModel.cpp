/*
 * Runs the desktop-binding action one step at a time. write, refresh and follow all go through
 * start: a write builds and writes the binding at once, while refresh and follow first read the
 * desktop's current entry and decide from it. Every path ends in finish, which clears the running
 * step, publishes the status and failure flag, and then starts any step asked for in the meantime.
 * The desktop callbacks hold a QPointer, so a reply that arrives after the model is gone is
 * dropped.
 */
#include "app/Settings/DesktopShortcutModel.hpp"

#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/ShortcutText.hpp"
#include "platform/DesktopKeybindings.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kWhere = u"Configurações do GNOME > Teclado > Atalhos personalizados"_s;
} // namespace

DesktopShortcutModel::DesktopShortcutModel(
    DesktopKeybindings &desktop, GlobalShortcut &shortcuts, QString program, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_shortcuts(shortcuts)
    , m_program(std::move(program))
{
}

QString DesktopShortcutModel::help() const
{
    return u"Numa sessão Wayland, o atalho acima só funciona enquanto uma janela X11 tem o foco. Gravado "
           u"nos atalhos do GNOME, ele abre e fecha o painel sobre qualquer janela."_s;
}

QString DesktopShortcutModel::actionTitle() const
{
    return u"Gravar nos atalhos do GNOME"_s;
}

void DesktopShortcutModel::write()
{
    start(Step::write);
}

void DesktopShortcutModel::refresh()
{
    start(Step::refresh);
}

void DesktopShortcutModel::shortcutChanged()
{
    start(Step::follow);
}

void DesktopShortcutModel::start(Step step)
{
    if (m_running) {
        // std::max compares Step by declaration order (refresh < follow < write). A follow and
        // then a refresh asked during a run leave follow queued, and a later write replaces either
        // of them.
        m_next = std::max(step, m_next.value_or(step));
        return;
    }
    m_running = step;
    if (step == Step::write) {
        m_statusText = u"Gravando…"_s;
        m_failed = false;
        Q_EMIT stateChanged();
        // The button writes without reading first, so a write happens whether or not the desktop
        // already has an entry.
        return writeBinding(true);
    }
    Q_EMIT stateChanged();
    // The step is captured by value so the reply can treat refresh and follow differently. Only
    // refresh hides a failed read and finishes with an empty status and no failure.
    m_desktop.read([self = QPointer(this), step](auto result) {
        if (!self)
            return;
        if (!result)
            // Only the button's own write says the service is missing.
            return self->finish(
                step == Step::refresh ? QString() : GnomeKeybinding::errorText(result.error()),
                step != Step::refresh);
        // A successful read with no entry means the desktop does not have Orvi's binding. Nothing
        // is written, and the status is cleared without failure.
        if (!*result)
            return self->finish(QString(), false);
        // An entry an earlier Orvi wrote only opened the panel: it is brought up to the toggle.
        if (step == Step::follow || GnomeKeybinding::isEarlierCommand((*result)->command, self->m_program))
            return self->writeBinding(false);
        // Only a refresh of an entry that is already current gets here.
        self->finish(u"Orvi já está nos atalhos do GNOME ("_s + kWhere + u")."_s, false);
    });
}

void DesktopShortcutModel::writeBinding(bool asked)
{
    QString problem;
    // problem is filled only when binding answers nullopt.
    const std::optional<DesktopKeybinding> wanted = binding(problem);
    if (!wanted)
        return finish(problem, true);
    // A cleared shortcut leaves Orvi's entry binding nothing, rather than a stale combination.
    if (asked && wanted->binding.isEmpty())
        return finish(u"Sem atalho no Orvi: grave um atalho acima antes."_s, true);
    // The key text is taken now and captured, so the success line names the combination that was
    // written.
    const QString keys = ShortcutText::describe(m_shortcuts.shortcut(ShortcutName::togglePanel));
    // unbound can only be true for a follow or refresh, because a write with an empty binding
    // stopped above.
    m_desktop.write(*wanted, [self = QPointer(this), keys, unbound = wanted->binding.isEmpty()](auto result) {
        if (!self)
            return;
        if (!result)
            return self->finish(GnomeKeybinding::errorText(result.error()), true);
        self->finish(unbound ? u"Sem atalho no Orvi: o atalho do Orvi nos atalhos do GNOME não faz nada."_s
                             : u"Gravado nos atalhos do GNOME: "_s + keys
                    + u" abre e fecha o painel sobre qualquer janela ("_s + kWhere + u")."_s,
            false);
    });
}

std::optional<DesktopKeybinding> DesktopShortcutModel::binding(QString &problem) const
{
    // The binding starts empty. With no recorded shortcut it is returned as is, giving an entry
    // that binds nothing.
    DesktopKeybinding out {GnomeKeybinding::name, GnomeKeybinding::command(m_program), QString()};
    const std::optional<QKeyCombination> shortcut = m_shortcuts.shortcut(ShortcutName::togglePanel);
    if (!shortcut)
        return out;
    // Some keys have no GNOME accelerator name. That case is a failure, so nothing is written.
    const std::optional<QString> accelerator = GnomeKeybinding::accelerator(*shortcut);
    if (!accelerator) {
        problem = u"O GNOME não tem nome para a tecla de "_s + ShortcutText::describe(*shortcut)
            + u": escolha outra combinação."_s;
        return std::nullopt;
    }
    out.binding = *accelerator;
    return out;
}

void DesktopShortcutModel::finish(const QString &status, bool failed)
{
    // busy turns false before stateChanged is emitted.
    m_running.reset();
    m_statusText = status;
    m_failed = failed;
    Q_EMIT stateChanged();
    // std::exchange clears m_next before the nested start, so the queued step cannot queue itself
    // again.
    if (const std::optional<Step> next = std::exchange(m_next, std::nullopt))
        start(*next);
}

} // namespace orvi
