#pragma once

// The settings window's two sheets: the permissions guide ("Problemas com permissões?", without
// the Terminal commands) and the hidden debug page, which ends with the full guide. Registers both
// in the window's page registry; the debug sheet only when the running shell is given.

#include "app/Settings/DebugSettingsModel.hpp"
#include "app/Settings/PermissionGuideModel.hpp"

#include <memory>
#include <optional>

namespace orvi {

class SettingsPageRegistry;

class SettingsSupportPages {
public:
    SettingsSupportPages(SettingsPageRegistry &pages, const PermissionGuideServices &guide,
        std::optional<DebugSettingsServices> debug);

    PermissionGuideModel &guide() { return *m_guide; }
    PermissionGuideModel &fullGuide() { return *m_fullGuide; }
    // Absent without the running shell.
    DebugSettingsModel *debug() { return m_debug.get(); }

private:
    std::unique_ptr<PermissionGuideModel> m_guide;
    std::unique_ptr<PermissionGuideModel> m_fullGuide;
    std::unique_ptr<DebugSettingsModel> m_debug;
};

} // namespace orvi
