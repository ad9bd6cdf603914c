/*
 * Builds the welcome alert's title and ordered lines from the session's shortcut facts and the
 * registered modules. The lines are a fixed hover line, then the shortcut line, then the tray
 * line. A session line is inserted before the tray line, and then come a line for the enabled
 * modules and the clipboard line or the permissions guide.
 */
#include "core/Modules/WelcomeText.hpp"

#include "core/System/KeyLabels.hpp"
#include "core/System/ShortcutAdvisor.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The Home tab is where the panel opens; the line about modules names the others.
const ModuleID kHome(u"home"_s);
const ModuleID kClipboard(u"clipboard"_s);
} // namespace

QString WelcomeText::title()
{
    return u"Bem-vindo ao Orvi"_s;
}

QString WelcomeText::joinedTitles(const QStringList &titles)
{
    // An empty list gives an empty string through value(0), and a single title comes back
    // unchanged.
    if (titles.size() <= 1)
        return titles.value(0);
    // For {"A", "B", "C"}, the first two are joined as "A, B" and " e C" is appended, giving "A, B
    // e C".
    return titles.first(titles.size() - 1).join(u", "_s) + u" e "_s + titles.last();
}

QStringList WelcomeText::lines(const QList<ModuleDescriptor> &registered, Session session)
{
    using M = ShortcutModifiers;
    // A non-empty sway binding means the session is sway, which the later branches test before the
    // Wayland flags.
    const bool sway = !session.swayBinding.isEmpty();
    const QString tabKey = KeyLabels::modifiers({M::command});
    const QString shortcut
        = u"Atalho global: "_s + ShortcutAdvisor::defaultDescription() + u" (muda em Ajustes)."_s;
    const QString settingsKey = KeyLabels::combination({M::command}, u","_s);
    const QString quitKey = KeyLabels::combination({M::command}, u"Q"_s);
    // Under sway the tab-switching and Esc sentence is left out, since the panel gets no keyboard
    // there.
    QStringList out {
        u"O Orvi fica no topo da tela, no centro. Passe o mouse ali para abrir o painel."_s,
        sway
            ? shortcut
            : shortcut + u" Com o atalho, "_s + tabKey + u"1…"_s + tabKey + u"9 trocam de aba e Esc fecha."_s,
    };
    // Without a tray host, the sway text points only to the gear and the quit key inside the
    // settings window, while other desktops also get the settings key combination.
    if (session.trayHost)
        out.append(u"O ícone de raio na bandeja abre os Ajustes e permite ocultar ou sair."_s);
    else if (sway)
        out.append(
            u"Este desktop não mostra ícones na bandeja: os Ajustes abrem pela engrenagem ⚙︎ do painel, e "_s
            + quitKey + u" na janela dos Ajustes sai do Orvi."_s);
    else
        out.append(
            u"Este desktop não mostra ícones na bandeja (no GNOME, só com a extensão AppIndicator): os "
            u"Ajustes abrem pela engrenagem ⚙︎ do painel ou com "_s
            + settingsKey + u" com o painel aberto, onde "_s + quitKey + u" sai do Orvi."_s);
    // Inserting at index 2 places the session line after the shortcut line and before the tray
    // line. At most one of these three cases applies, and sway wins over the flags.
    if (sway) {
        out.insert(2,
            u"No sway, ele só funciona enquanto uma janela X11 tem o foco; sobre qualquer janela, com esta "
            u"linha na configuração do sway: "_s
                + session.swayBinding);
    } else if (session.desktopShortcutService) {
        out.insert(2, u"O atalho também está nos atalhos do desktop, onde pode ser mudado."_s);
    } else if (session.wayland) {
        out.insert(2,
            session.desktopShortcutAction
                ? u"Numa sessão Wayland, o atalho só funciona sobre janelas X11 até ser gravado nos atalhos "
                  u"do desktop, em Ajustes > Geral."_s
                : u"Numa sessão Wayland, o atalho só funciona enquanto uma janela X11 tem o foco."_s);
    }
    // Home is left out of the list of enabled modules, but any registered clipboard descriptor
    // still turns on the clipboard sentence.
    QStringList titles;
    bool hasClipboard = false;
    for (const ModuleDescriptor &d : registered) {
        hasClipboard = hasClipboard || d.id == kClipboard;
        if (d.id != kHome)
            titles.append(d.title);
    }
    const QString switchOff = u" (desligue em Ajustes > Módulos). Nada é pedido agora."_s;
    // With no titles besides Home, no module line is added at all.
    if (titles.size() == 1)
        out.append(u"O módulo "_s + titles.first() + u" já está ligado"_s + switchOff);
    else if (titles.size() > 1)
        out.append(joinedTitles(titles) + u" já estão ligados"_s + switchOff);
    const QString guide
        = u"Em Ajustes > Geral, “Problemas com permissões?” abre um guia do que cada recurso pede ao sistema."_s;
    // The clipboard sentence carries the guide line at its end, so the guide appears exactly once
    // either way.
    if (hasClipboard) {
        out.append(u"O Clipboard ("_s + KeyLabels::combination({M::control | M::option | M::command}, u"V"_s)
            + u") só guarda histórico depois que você ativar lá dentro. "_s + guide);
    } else {
        out.append(guide);
    }
    return out;
}

} // namespace orvi
