/*
 * Holds the settings window's navigation state. Each setter stores the value and emits its own
 * signal only when the value differs, so repeated writes trigger no bindings.
 */
#include "app/Settings/SettingsNavigation.hpp"

namespace orvi {

SettingsNavigation::SettingsNavigation(QObject *parent)
    : QObject(parent)
{
}

// Converts back by the same cast as option(), which needs both enums in the same order.
std::optional<OrviSettingsOptionID> SettingsNavigation::focus() const
{
    if (!m_focusOption)
        return std::nullopt;
    return coreOption(*m_focusOption);
}

void SettingsNavigation::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

void SettingsNavigation::setOpenSafariOptIn(bool on)
{
    if (m_openSafariOptIn == on)
        return;
    m_openSafariOptIn = on;
    Q_EMIT openSafariOptInChanged();
}

void SettingsNavigation::setShowDebug(bool on)
{
    if (m_showDebug == on)
        return;
    m_showDebug = on;
    Q_EMIT showDebugChanged();
}

void SettingsNavigation::setShowPermissionGuide(bool on)
{
    if (m_showPermissionGuide == on)
        return;
    m_showPermissionGuide = on;
    Q_EMIT showPermissionGuideChanged();
}

// The core id is cast to the view enum before the comparison, so setting the same option again, or
// clearing an empty focus, emits nothing.
void SettingsNavigation::setFocus(std::optional<OrviSettingsOptionID> option)
{
    std::optional<SettingsOption::Value> next;
    if (option)
        next = SettingsNavigation::option(*option);
    if (m_focusOption == next)
        return;
    m_focusOption = next;
    Q_EMIT focusOptionChanged();
}

} // namespace orvi
