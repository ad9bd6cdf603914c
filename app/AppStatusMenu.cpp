/*
 * Sets the status item's whole menu once, in the constructor, giving the two toggle entries fixed
 * ids. Each time the menu is about to show, it retitles those two entries by id from the title
 * callbacks. The destructor clears that callback, so the item no longer calls into a destroyed
 * menu.
 */
#include "app/AppStatusMenu.hpp"

#include "platform/StatusItem.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// These ids link the entries given to setMenu with the later setItemTitle calls, so both places
// must use the same strings.
const QString kToggleItem = u"toggle"_s;
const QString kHideItem = u"hide"_s;
} // namespace

AppStatusMenu::AppStatusMenu(StatusItem &item, AppStatusMenuActions actions)
    : m_item(item)
    , m_actions(std::move(actions))
    , m_presenter(item)
{
    item.setMenu({
        {kToggleItem, m_actions.toggleTitle(), std::nullopt, m_actions.togglePanel},
        {kHideItem, m_actions.hideTitle(), std::nullopt, m_actions.toggleHidden},
        MenuItem::separator(),
        {u"settings"_s, u"Ajustes…"_s, QKeyCombination(Qt::ControlModifier, Qt::Key_Comma),
            m_actions.openSettings},
        {u"diagnostics"_s, u"Copiar diagnóstico"_s, std::nullopt, m_actions.copyDiagnostics},
        MenuItem::separator(),
        {u"quit"_s, u"Sair do Orvi"_s, QKeyCombination(Qt::ControlModifier, Qt::Key_Q), m_actions.quit},
    });
    // Captures `this`; the destructor resets this callback before the menu goes away.
    item.onMenuAboutToShow = [this] { menuNeedsUpdate(); };
}

AppStatusMenu::~AppStatusMenu()
{
    m_item.onMenuAboutToShow = nullptr;
}

QString AppStatusMenu::toggleItemTitle(bool panelOpen)
{
    return panelOpen ? u"Fechar painel"_s : u"Abrir painel"_s;
}

QString AppStatusMenu::hideItemTitle(bool userHidden)
{
    return userHidden ? u"Mostrar de novo"_s : u"Ocultar agora"_s;
}

// Only the two stateful entries are refreshed; the other titles stay as set in the constructor.
void AppStatusMenu::menuNeedsUpdate()
{
    m_item.setItemTitle(kToggleItem, m_actions.toggleTitle());
    m_item.setItemTitle(kHideItem, m_actions.hideTitle());
}

} // namespace orvi
