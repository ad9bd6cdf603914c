/*
 * Builds the support sheets' models from whichever optional services are given, and registers each
 * one as a Sheet entry on the General tab with no searchable options.
 */
#include "app/Settings/SettingsSupportPages.hpp"

#include "app/Settings/SettingsPageRegistry.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

SettingsSupportPages::SettingsSupportPages(SettingsPageRegistry &pages,
    std::optional<PermissionGuideServices> guide, std::optional<DebugSettingsServices> debug)
{
    const QString views = u"qrc:/qt/qml/Orvi/Settings/qml/"_s;
    if (guide) {
        // There are two guide models from the same services, differing only in the flag. The first
        // is the permission sheet's model. The second becomes the debug sheet's "guide" input.
        m_guide = std::make_unique<PermissionGuideModel>(*guide, false);
        m_fullGuide = std::make_unique<PermissionGuideModel>(*guide, true);
        pages.add({SettingsPageRegistry::Sheet, u"permissionGuide"_s, SettingsNavigation::General,
            QUrl(views + u"PermissionGuideView.qml"_s), {{u"model"_s, m_guide.get()}}, {}, true,
            u"Problemas com permissões?"_s});
    }
    // Without debug services, only the guide sheet, if any, is registered.
    if (!debug)
        return;
    m_debug = std::make_unique<DebugSettingsModel>(std::move(*debug));
    // When guide services were absent, m_fullGuide is null, and the "guide" input carries a null
    // object.
    pages.add({SettingsPageRegistry::Sheet, u"debug"_s, SettingsNavigation::General,
        QUrl(views + u"DebugSettingsView.qml"_s),
        {{u"model"_s, m_debug.get()}, {u"guide"_s, m_fullGuide.get()}}, {}, true, u"Debug"_s});
}

} // namespace orvi
