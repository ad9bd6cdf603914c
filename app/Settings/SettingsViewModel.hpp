#pragma once

// The settings window's own state: the search and its results, the sidebar's selection, the
// focus on a search hit (scrolled to 0.3 s after it is chosen, highlighted for 2.2 s more) and
// the window's surface. It lives as long as the window, so a closed window keeps its search.

#include "app/Settings/SettingsNavigation.hpp"
#include "app/Settings/SettingsPageRegistry.hpp"
#include "app/Settings/SettingsSearchResults.hpp"
#include "app/Support/OrviEnvironment.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class ShellPreferencesModel;

class SettingsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsViewModel belongs to the settings window")
    Q_PROPERTY(orvi::SettingsNavigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(orvi::SettingsPageRegistry *pages READ pages CONSTANT)
    Q_PROPERTY(orvi::SettingsSearchResults *results READ results CONSTANT)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY searchQueryChanged)
    Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY resultsChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY resultsChanged)
    Q_PROPERTY(orvi::SettingsNavigation::Tab shownTab READ shownTab NOTIFY shownTabChanged)
    Q_PROPERTY(orvi::OrviEnvironment::Rendering surfaceRendering READ surfaceRendering NOTIFY surfaceChanged)
    Q_PROPERTY(double surfaceOpacity READ surfaceOpacity NOTIFY surfaceChanged)
public:
    static constexpr double scrollDelay = 0.3;
    static constexpr double highlightDuration = 2.2;
    static constexpr int sidebarWidth = 200;

    // Everything given must outlive the model.
    SettingsViewModel(SettingsNavigation &navigation, SettingsPageRegistry &pages,
        ShellPreferencesModel &prefs, MainQueue &mainQueue, std::function<bool()> reduceMotion,
        QObject *parent = nullptr);
    ~SettingsViewModel() override;

    SettingsNavigation *navigation() const { return &m_navigation; }
    SettingsPageRegistry *pages() const { return &m_pages; }
    SettingsSearchResults *results() const { return m_results; }
    QString searchQuery() const { return m_query; }
    // The normalised query is not empty: the detail area shows the results.
    bool showsResults() const;
    QString resultsTitle() const;
    bool hasResults() const { return m_results->rowCount() > 0; }
    // The navigation's tab when it has a page, else the first tab that has one.
    SettingsNavigation::Tab shownTab() const;
    OrviEnvironment::Rendering surfaceRendering() const;
    double surfaceOpacity() const;

    void setSearchQuery(const QString &query);

    // The sidebar: leaves the search, then shows the tab.
    Q_INVOKABLE void selectTab(orvi::SettingsNavigation::Tab tab);
    Q_INVOKABLE void openResult(int row);
    // Return in the search field: the best result, if there is one.
    Q_INVOKABLE void openFirstResult();
    Q_INVOKABLE void clearSearch() { setSearchQuery({}); }
    // The sheets' "Fechar" and Esc.
    Q_INVOKABLE void closeDebug() { m_navigation.setShowDebug(false); }
    Q_INVOKABLE void closePermissionGuide() { m_navigation.setShowPermissionGuide(false); }
    // The shown page was made anew: a pending focus is scrolled to again.
    Q_INVOKABLE void pageShown();

Q_SIGNALS:
    void searchQueryChanged();
    void resultsChanged();
    void shownTabChanged();
    void surfaceChanged();
    // The view scrolls the control that carries `option` to the middle of the page.
    void scrollRequested(orvi::SettingsOption::Value option, bool animated);

private:
    void refreshResults();
    void open(const OrviSettingsEntry &entry);
    void scheduleFocus();
    void followSafariRequest();

    SettingsNavigation &m_navigation;
    SettingsPageRegistry &m_pages;
    ShellPreferencesModel &m_prefs;
    MainQueue &m_mainQueue;
    std::function<bool()> m_reduceMotion;
    SettingsSearchResults *m_results;
    QString m_query;
    WorkItem m_focusTask;
    SettingsNavigation::Tab m_shownTab = SettingsNavigation::General;
};

} // namespace orvi
