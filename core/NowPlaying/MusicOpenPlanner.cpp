/*
 * Turns a reported source into a click action. normalizedBundleID maps the raw bundle id, or else
 * the app name, onto an application id. plan activates that application, and only for safariID
 * with tabs enabled does it first try matchTab to focus the playing tab instead. appName and
 * accessibilityLabel then describe the resulting action in Portuguese for display and
 * accessibility.
 */
#include "core/NowPlaying/MusicOpenPlanner.hpp"

#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi::MusicOpenPlanner {

namespace {
QString key(const QString &title)
{
    return title.trimmed().toLower();
}

// The first ".helper" that is a whole dot-separated label ("a.b.Helper.x", "a.b.helper"), not the
// start of a longer one ("com.acme.helperapp").
qsizetype helperLabel(const QString &id)
{
    const QString marker = u".helper"_s;
    for (qsizetype from = 0;;) {
        // The search is case-insensitive. When a hit is only the start of a longer label, the
        // search resumes one character later: in "a.helperx.helper" the hit at 1 is followed by
        // 'x', so the loop goes on and returns 9, where the match ends the string.
        const qsizetype at = id.indexOf(marker, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const qsizetype after = at + marker.size();
        if (after == id.size() || id.at(after) == u'.')
            return at;
        from = at + 1;
    }
}
} // namespace

std::optional<QString> normalizedBundleID(
    const std::optional<QString> &bundleID, const std::optional<QString> &appName)
{
    // An id made only of white space counts as no id, so the app name decides.
    const QString id = bundleID.value_or(QString()).trimmed();
    if (!id.isEmpty()) {
        // The prefix check is case-sensitive, and any web content process id maps straight to
        // safariID.
        if (id.startsWith(u"com.apple.WebKit."_s))
            return safariID;
        if (const qsizetype at = helperLabel(id); at >= 0) {
            const QString before = id.left(at);
            // "com.acme.App.helper" gives "com.acme.App". A prefix without a dot, as in
            // "x.helper", or an empty one, as in ".helper", keeps the whole id.
            if (!before.isEmpty() && before.contains(u'.'))
                return before;
        }
        return id;
    }
    // The name is lower-cased before comparing, so "Música", "MUSIC" and "music" all map to
    // musicID.
    const QString name = appName.value_or(QString()).trimmed().toLower();
    if (name == u"spotify"_s)
        return spotifyID;
    if (name == u"música"_s || name == u"musica"_s || name == u"music"_s)
        return musicID;
    if (name == u"safari"_s)
        return safariID;
    return std::nullopt;
}

std::optional<SafariTabCandidate> matchTab(const QString &trackTitle, const QList<SafariTabCandidate> &tabs)
{
    const QString track = key(trackTitle);
    if (track.isEmpty())
        return std::nullopt;
    // The exact pass runs over every tab first, so an exact match late in the list beats a
    // containment match earlier in it.
    for (const SafariTabCandidate &tab : tabs)
        if (key(tab.title) == track)
            return tab;
    for (const SafariTabCandidate &tab : tabs) {
        const QString k = key(tab.title);
        // Containment needs both keys to have at least 4 characters, so a 3-character title like
        // "abc" matches only exactly.
        if (UserText::characterCount(k) < 4 || UserText::characterCount(track) < 4)
            continue;
        if (k.contains(track) || track.contains(k))
            return tab;
    }
    return std::nullopt;
}

MusicOpenAction plan(const std::optional<QString> &bundleID, const std::optional<QString> &appName,
    const QString &trackTitle, bool safariTabsEnabled, const QList<SafariTabCandidate> &safariTabs)
{
    const std::optional<QString> id = normalizedBundleID(bundleID, appName);
    if (!id)
        return MusicOpenAction::none();
    // Any id other than safariID, including ids that are not known players, is activated directly.
    if (*id != safariID)
        return MusicOpenAction::activateApp(*id);
    if (safariTabsEnabled)
        if (const auto tab = matchTab(trackTitle, safariTabs))
            return MusicOpenAction::focusSafariTab(tab->windowID, tab->tabIndex);
    // This is the fallback when tabs are disabled or no tab title matches the track.
    return MusicOpenAction::activateApp(safariID);
}

std::optional<QString> appName(const MusicOpenAction &action)
{
    switch (action.kind) {
    case MusicOpenAction::Kind::activateApp:
        return SystemNowPlayingAppNames::displayName(action.bundleID);
    case MusicOpenAction::Kind::focusSafariTab:
        return SystemNowPlayingAppNames::displayName(safariID);
    case MusicOpenAction::Kind::none:
        break;
    }
    return std::nullopt;
}

std::optional<QString> accessibilityLabel(const MusicOpenAction &action)
{
    const std::optional<QString> name = appName(action);
    if (!name)
        return std::nullopt;
    // Only the tab action adds the "na aba que está tocando" tail to the label.
    if (action.kind == MusicOpenAction::Kind::focusSafariTab)
        return u"Abrir "_s + *name + u" na aba que está tocando"_s;
    return u"Abrir "_s + *name;
}

} // namespace orvi::MusicOpenPlanner
