#pragma once

// What a click on the cover would open: the player's application, or Safari's very tab.

#include "core/MediaSources/SafariTabCandidate.hpp"

#include <QList>
#include <optional>

namespace orvi {

struct MusicOpenAction {
    enum class Kind { activateApp, focusSafariTab, none };
    Kind kind = Kind::none;
    QString bundleID {}; // activateApp
    qint64 windowID = 0; // focusSafariTab
    qint64 tabIndex = 0; // focusSafariTab

    static MusicOpenAction activateApp(const QString &bundleID)
    {
        return {Kind::activateApp, bundleID, 0, 0};
    }
    static MusicOpenAction focusSafariTab(qint64 windowID, qint64 tabIndex)
    {
        return {Kind::focusSafariTab, {}, windowID, tabIndex};
    }
    static MusicOpenAction none() { return {}; }
    bool isActionable() const { return kind != Kind::none; }

    friend bool operator==(const MusicOpenAction &, const MusicOpenAction &) = default;
};

namespace MusicOpenPlanner {
inline const QString spotifyID = QStringLiteral("com.spotify.client");
inline const QString musicID = QStringLiteral("com.apple.Music");
inline const QString safariID = QStringLiteral("com.apple.Safari");

// The application to open: web content processes belong to Safari, a ".helper" label and what
// follows it is dropped; without an identifier the application name picks a known player.
std::optional<QString> normalizedBundleID(
    const std::optional<QString> &bundleID, const std::optional<QString> &appName);
// The tab whose trimmed, lower-cased title equals the track's, else the first that contains it or
// lies inside it (both at least 4 characters).
std::optional<SafariTabCandidate> matchTab(const QString &trackTitle, const QList<SafariTabCandidate> &tabs);
MusicOpenAction plan(const std::optional<QString> &bundleID, const std::optional<QString> &appName,
    const QString &trackTitle, bool safariTabsEnabled, const QList<SafariTabCandidate> &safariTabs);
// The display name of the application the action opens; none for none.
std::optional<QString> appName(const MusicOpenAction &action);
// "Abrir <app>", "Abrir Safari na aba que está tocando"; none for none.
std::optional<QString> accessibilityLabel(const MusicOpenAction &action);
} // namespace MusicOpenPlanner

} // namespace orvi
