/*
 * Defines the Home tab module, which owns its descriptor and the Home model. It routes the model's
 * add-tile and music-card clicks to callbacks the application sets. Its diagnostic summary counts
 * the enabled built-in shortcuts.
 */
#include "app/Home/HomeModule.hpp"

#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

HomeModule::HomeModule(MusicModel &music, OrviShortcutStore &store, HomeAccessibilityModel &accessibility,
    std::function<void(const QUrl &)> openUrl, const std::optional<QString> &shortVersion)
    : m_descriptor(makeDescriptor())
    , m_model(music, store, accessibility, std::move(openUrl), shortVersion)
{
    // The lambdas read onAddShortcut and onSelectTab at call time, so the application may set them
    // after construction; while they are unset, nothing happens.
    m_model.onAddShortcut = [this] {
        if (onAddShortcut)
            onAddShortcut();
    };
    m_model.music()->onOpenMusicTab = [this] {
        if (onSelectTab)
            onSelectTab(musicTabID());
    };
}

ModuleDescriptor HomeModule::makeDescriptor()
{
    return ModuleDescriptor {
        OrviModuleAvailability::homeID(), u"Início"_s, u"house.fill"_s, {}, true, CardSize::small};
}

ModuleID HomeModule::musicTabID()
{
    return ModuleID(u"musica"_s);
}

QUrl HomeModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Home/qml/HomeTabView.qml"_s);
}

QString HomeModule::diagnosticSummary() const
{
    // Counts only the built-in defaults that are enabled, never the store's contents.
    const auto enabled = std::ranges::count_if(
        OrviShortcuts::defaults(), [](const OrviShortcut &shortcut) { return shortcut.isEnabled(); });
    // Passes both the singular and the plural wording to NumberText::counted along with the count.
    return u"Home: "_s + NumberText::counted(enabled, u"link ativo", u"links ativos");
}

} // namespace orvi
