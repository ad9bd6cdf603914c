/*
 * Builds each tab module on its first request and keeps it for the object's lifetime, so every
 * later call returns the same instance. Home needs the Accessibility model, so home() makes that
 * model through homeAccessibility() when it does not exist yet. startHomeAccessibility() also
 * makes the model, starts it and makes it check again each time the application becomes active.
 * The model's probes find the split-screen controller again at every call; when there is none, a
 * probe returns without calling its completion. notes() and clipboard() dereference the optional
 * models, so callers ask for them only when those models exist.
 */
#include "app/AppModules.hpp"

#include "app/AppPlatform.hpp"
#include "app/Diagnostics/SigningInfo.hpp"
#include "app/Settings/SettingsNavigation.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "app/Split/SplitScreenController.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

namespace orvi {

AppModules::AppModules(AppModulesServices services)
    : m_services(std::move(services))
{
}

AppModules::~AppModules() = default;

HomeAccessibilityModel &AppModules::homeAccessibility()
{
    if (!m_homeAccessibility) {
        AppPlatform &p = m_services.platform;
        // The controller is looked up at each probe, not captured once, because it may not exist
        // yet when the model is made.
        const auto split = m_services.splitScreen;
        // The checks run on split screen's worker; without split screen there is nothing to check.
        HomeAccessibilityServices services {p.mainQueue, p.clock, p.defaults, p.systemLog,
            [split](std::function<void(bool, AXProbeResult)> done) {
                // With no controller, `done` is dropped uncalled, so the model gets no answer for
                // this probe.
                if (SplitScreenController *controller = split())
                    controller->evaluateAccessOffMain(std::move(done));
            },
            [split](std::function<void(bool)> done) {
                if (SplitScreenController *controller = split())
                    controller->checkTrustOffMain(true, std::move(done));
            },
            [split] {
                if (SplitScreenController *controller = split())
                    controller->openAccessibilitySettings();
            },
            [] {
                // Answers only a value that is already cached. When there is none, it starts a
                // prefetch, so a later call may find the value, and this call still returns
                // nullopt.
                const std::optional<QString> signing = SigningInfo::cachedClass();
                if (!signing)
                    SigningInfo::prefetch();
                return signing;
            }};
        m_homeAccessibility = std::make_unique<HomeAccessibilityModel>(std::move(services));
    }
    return *m_homeAccessibility;
}

HomeModule &AppModules::home()
{
    if (!m_homeModule) {
        // Going through homeAccessibility() means Home and the Accessibility card share one model,
        // whichever is asked for first.
        m_homeModule = std::make_unique<HomeModule>(m_services.music, m_services.shortcutStore,
            homeAccessibility(), m_services.platform.openUrl, QCoreApplication::applicationVersion());
        // The tab is set before the window opens, so settings appear on Shortcuts. The module is
        // owned here, so capturing `this` cannot outlive it.
        m_homeModule->onAddShortcut = [this] {
            m_services.settingsNavigation.setTab(SettingsNavigation::Shortcuts);
            m_services.openSettings();
        };
        m_homeModule->onSelectTab = [this](const ModuleID &id) { m_services.ui.setSelectedTab(id); };
    }
    return *m_homeModule;
}

void AppModules::startHomeAccessibility()
{
    HomeAccessibilityModel &model = homeAccessibility();
    model.start();
    // In an application without a GUI the cast yields null and no reactivation check is connected.
    // Passing the model as the context drops the connection when the model is destroyed. Each call
    // adds another connection.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(
            app, &QGuiApplication::applicationStateChanged, &model, [&model](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    model.check(OrviAccessibilityCard::Reason::becameActive);
            });
}

void AppModules::panelOpened()
{
    // Never creates the model: panel events that come before it exists, or while split screen is
    // absent, are dropped.
    if (m_services.splitScreen() && m_homeAccessibility)
        m_homeAccessibility->panelOpened();
}

void AppModules::panelClosed()
{
    if (m_services.splitScreen() && m_homeAccessibility)
        m_homeAccessibility->panelClosed();
}

CalculatorModule &AppModules::calculator()
{
    if (!m_calculatorModule) {
        AppPlatform &p = m_services.platform;
        m_calculatorModule
            = std::make_unique<CalculatorModule>(p.mainQueue, p.clock, p.pasteboard, p.defaults);
    }
    return *m_calculatorModule;
}

NotesModule &AppModules::notes()
{
    if (!m_notesModule) {
        // Dereferences the notes model without a check; with none, this is undefined.
        m_notesModule = std::make_unique<NotesModule>(*m_services.notesModel);
        m_notesModule->onOpenSettings = m_services.openSettings;
    }
    return *m_notesModule;
}

ClipboardModule &AppModules::clipboard()
{
    if (!m_clipboardModule) {
        m_clipboardModule = std::make_unique<ClipboardModule>(*m_services.clipboardModel);
        m_clipboardModule->onOpenSettings = m_services.openSettings;
    }
    return *m_clipboardModule;
}

} // namespace orvi
