/*
 * Stores the tab selection shared by all screens, signalling only on change.
 */
#include "app/Shell/ShellUIState.hpp"

namespace orvi {

void ShellUIState::setSelectedTab(const std::optional<ModuleID> &tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
}

} // namespace orvi
