#pragma once

// Home: the first tab, always on. Its tab shows the music card, the link row with the
// Accessibility card when it is due, and the version. It shows nothing in the closed pill.

#include "app/Home/HomeModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class HomeModule final : public OrviTabModule {
public:
    // Everything given must outlive the module.
    HomeModule(MusicModel &music, OrviShortcutStore &store, HomeAccessibilityModel &accessibility,
        std::function<void(const QUrl &)> openUrl, const std::optional<QString> &shortVersion);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return const_cast<HomeModel *>(&m_model); }
    // The built-in links that can be opened; the user's own are not counted.
    QString diagnosticSummary() const override;

    HomeModel &model() { return m_model; }

    static ModuleDescriptor makeDescriptor();
    // The tab the music card selects.
    static ModuleID musicTabID();

    // Set by the application: the add tile opens the links page of the settings, and the music card
    // selects a tab.
    std::function<void()> onAddShortcut;
    std::function<void(const ModuleID &)> onSelectTab;

private:
    ModuleDescriptor m_descriptor;
    HomeModel m_model;
};

} // namespace orvi
