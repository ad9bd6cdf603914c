#pragma once

// The settings window's two sheets: the permissions guide ("Problemas com permissões?") and the
// hidden debug page, which ends with the guide and how each of its states was learnt. Registers
// both in the window's page registry: the guide only when the desktop's services can be probed, the
// debug sheet only when the running shell is given.

#include "app/Settings/DebugSettingsModel.hpp"
#include "app/Settings/PermissionGuideModel.hpp"

#include <memory>
#include <optional>

namespace orvi {

class SettingsPageRegistry;

class SettingsSupportPages {
public:
    SettingsSupportPages(SettingsPageRegistry &pages, std::optional<PermissionGuideServices> guide,
        std::optional<DebugSettingsServices> debug);

    // Absent without the desktop's services.
    PermissionGuideModel *guide() { return m_guide.get(); }
    PermissionGuideModel *fullGuide() { return m_fullGuide.get(); }
    // Absent without the running shell.
    DebugSettingsModel *debug() { return m_debug.get(); }

private:
    std::unique_ptr<PermissionGuideModel> m_guide;
    std::unique_ptr<PermissionGuideModel> m_fullGuide;
    std::unique_ptr<DebugSettingsModel> m_debug;
};

} // namespace orvi
