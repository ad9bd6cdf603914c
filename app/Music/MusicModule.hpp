#pragma once

// Music: owns the one music model of the run, which watches the players while the module is on
// (also with the panel closed, for the closed pill), makes the Music tab over it, lends the closed
// pill its cover and waves while the primary source plays, and turns a cover click into "open the
// player, then close the panel".

#include "app/Modules/FirstSwitchDeferral.hpp"
#include "app/Modules/OrviTabModule.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Music/MusicTabModel.hpp"

#include <QTimeZone>
#include <functional>
#include <memory>

namespace orvi {

class MusicAppOpener;

struct MusicModuleServices {
    MainQueue &mainQueue;
    Clock &clock;
    Permissions &permissions;
    MusicAppOpener *opener = nullptr; // none: a cover click opens nothing
};

class MusicModule final : public OrviTabModule {
public:
    static constexpr double compactWidth = 34;
    static constexpr int compactPriority = 10;

    // The services (and the ports, when given) must outlive the module.
    MusicModule(UserDefaults &defaults, std::optional<MusicPorts> ports, MusicModuleServices services);
    ~MusicModule() override;

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    void setActive(bool active) override;
    // The music model's summary, a line break and the last cover click's line.
    QString diagnosticSummary() const override;
    std::optional<CompactState> compactState() const override;
    QUrl tabViewUrl() const override;
    QUrl compactLeadingUrl() const override;
    QUrl compactTrailingUrl() const override;
    QObject *viewModel() const override { return m_tab.get(); }

    MusicModel &model() { return *m_model; }
    MusicTabModel &tab() { return *m_tab; }

    // Opens the player or the tab of the action; the panel closes once the opener is done. An
    // action that opens nothing is ignored.
    void openSource(const MusicOpenAction &action);

    static ModuleDescriptor makeDescriptor();

    // The first switch on or off takes effect `seconds` later: at launch the players'
    // queries and the now-playing helper's processes wait until the pill shows.
    void deferFirstActivation(MainQueue &queue, double seconds) { m_switch.defer(queue, seconds); }

    // Set by the application before registration.
    std::function<void()> onOpenMusicSettings;
    std::function<void()> onClosePanel;
    // The time zone of the diagnostic line; the system's by default.
    QTimeZone timeZone = QTimeZone::systemTimeZone();

private:
    ModuleDescriptor m_descriptor;
    MusicModuleServices m_services;
    std::unique_ptr<MusicModel> m_model;
    std::unique_ptr<MusicTabModel> m_tab;
    // Whether the module still exists, for the opener's completion.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    FirstSwitchDeferral m_switch {[this](bool active) {
        if (active)
            m_model->start();
        else
            m_model->stop();
    }};
};

} // namespace orvi
