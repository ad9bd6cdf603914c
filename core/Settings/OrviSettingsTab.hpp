#pragma once

// The tabs of the settings window, in sidebar order, with their stored names and titles.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class OrviSettingsTab { general, modules, music, clipboard, shortcuts, feedback };

namespace OrviSettingsTabs {
QList<OrviSettingsTab> allCases();
QString rawValue(OrviSettingsTab tab);
std::optional<OrviSettingsTab> fromRaw(const QString &raw);
QString title(OrviSettingsTab tab);
// The symbol of the tab's sidebar row.
QString symbol(OrviSettingsTab tab);
} // namespace OrviSettingsTabs

} // namespace orvi
