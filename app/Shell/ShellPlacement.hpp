#pragma once

// The shell's screens and where its pills sit: one panel controller per chosen screen, their
// frames and activation zones, rebuilt when the screens, the preferences or the island change,
// and checked again a moment after every rebuild. Main thread only.

#include "app/Shell/IslandActivityModel.hpp"
#include "app/Shell/ScreenPanelController.hpp"
#include "core/Shell/ActivationZone.hpp"
#include "core/Shell/IslandActivity.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Split/SplitTrayAppearance.hpp"
#include "platform/Screens.hpp"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace orvi {

class ModuleRegistry;
class ShellPreferencesModel;

class ShellPlacement {
public:
    // What the shell's rules need of a screen: the part below the desktop's top panel, where the
    // window manager lets the pill be; the notch fields stay empty on this platform.
    static ScreenMetrics metricsOf(const ScreenInfo &screen);

    struct Services {
        MainQueue &mainQueue;
        Screens &screens;
        ScreenPanelController::Services panels;
    };

    ShellPlacement(ShellPreferencesModel &prefsModel, ModuleRegistry &registry, const Services &services);
    ~ShellPlacement();
    ShellPlacement(const ShellPlacement &) = delete;
    ShellPlacement &operator=(const ShellPlacement &) = delete;

    void rebuild();
    // Coalesces a burst of screen changes into one rebuild.
    void screensChanged();
    void scheduleVerify(const QString &reason);
    // Drops every panel and builds them anew.
    void recreatePanels();
    void setIsland(IslandActivityModel *island);
    IslandActivityModel *island() const { return m_island.data(); }
    void setIslandActivity(const IslandActivity &activity);

    const QStringList &orderedKeys() const { return m_orderedKeys; }
    const QList<ScreenInfo> &currentScreens() const { return m_currentScreens; }
    // Every usable screen and its key, chosen or not.
    const QList<ScreenInfo> &allScreens() const { return m_allScreens; }
    const QStringList &allKeys() const { return m_allKeys; }
    ScreenPanelController *controller(const QString &key) const;
    const std::map<QString, std::unique_ptr<ScreenPanelController>> &controllers() const
    {
        return m_controllers;
    }
    std::optional<ActivationZone> zone(const QString &key) const;
    std::optional<Rect> screenFrame(const QString &key) const;
    // The chosen screen under `mouse`, else the first one.
    std::optional<QString> keyAt(Point mouse) const;
    // The screens in the window list's coordinates, top-left origin.
    QList<Rect> windowListScreenFrames() const;
    SplitTrayAppearance splitAppearance(const ScreenInfo &screen) const;
    int rebuildCount() const { return m_rebuildCount; }
    int recreateCount(const QString &key) const { return int(m_recreateCounts.value(key)); }

    // A new controller, before its first frames: the caller wires its events.
    std::function<void(ScreenPanelController &)> onControllerCreated;
    // A screen's panel is about to go (its screen left, or it is rebuilt).
    std::function<void(const QString &key)> onPanelLeaving;
    // After every rebuild, with the chosen keys when they changed since the last one.
    std::function<void(const std::optional<QSet<QString>> &changedKeys)> onRebuilt;

private:
    ScreenPanelController &controllerFor(const QString &key);
    void verify(const QString &reason);
    void discard(const QString &key);
    WorkItem later(double seconds, std::function<void(ShellPlacement &)> fn);

    ShellPreferencesModel &m_prefsModel;
    ModuleRegistry &m_registry;
    Services m_services;
    std::map<QString, std::unique_ptr<ScreenPanelController>> m_controllers;
    QStringList m_orderedKeys;
    QList<ScreenInfo> m_currentScreens;
    QList<ScreenInfo> m_allScreens;
    QStringList m_allKeys;
    QHash<QString, ActivationZone> m_zones;
    std::optional<QSet<QString>> m_lastActiveKeys;
    QString m_lastDisplayLine;
    QHash<QString, qint64> m_recreateCounts;
    QPointer<IslandActivityModel> m_island;
    IslandActivity m_islandActivity;
    WorkItem m_screenDebounce;
    WorkItem m_verifyWorkItem;
    bool m_logNextScreens = true;
    std::optional<bool> m_tolpaAssetsAvailable;
    int m_rebuildCount = 0;
    std::shared_ptr<ShellPlacement *> m_self;
};

} // namespace orvi
