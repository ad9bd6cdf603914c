/*
 * Keeps the settings window's search, shown tab and delayed focus in step with the navigation and
 * the page registry. A registry change recomputes the shown tab and the results, because only
 * options hosted by visible entries are searchable. The query filters the catalog through
 * OrviSettingsSearch into the results model. Opening a hit clears the query, switches the tab and
 * sets the navigation's focus, which starts a main-queue sequence: first a scroll request, later
 * clearing the focus. The surface values are computed from the preferences and accessibility on
 * each read, and are announced through surfaceChanged.
 */
#include "app/Settings/SettingsViewModel.hpp"

#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "core/Settings/OrviSearchText.hpp"
#include "core/Settings/OrviSettingsCatalog.hpp"
#include "core/Shell/SurfaceStyleResolver.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Glass is never drawn on this platform: the automatic style is material.
constexpr int kNoGlassMajorVersion = 0;
// This matches the id that SettingsSupportPages registers the debug sheet under.
const QString kDebugSheet = u"debug"_s;
} // namespace

SettingsViewModel::SettingsViewModel(SettingsNavigation &navigation, SettingsPageRegistry &pages,
    ShellPreferencesModel &prefs, MainQueue &mainQueue, std::function<bool()> reduceMotion, QObject *parent)
    : QObject(parent)
    , m_navigation(navigation)
    , m_pages(pages)
    , m_prefs(prefs)
    , m_mainQueue(mainQueue)
    , m_reduceMotion(std::move(reduceMotion))
    , m_results(new SettingsSearchResults(this))
{
    // shownTabChanged is emitted only when the computed tab actually moves. A registry change that
    // leaves the selected tab's page in place emits nothing.
    const auto updateShownTab = [this] {
        const SettingsNavigation::Tab tab = shownTab();
        if (tab == m_shownTab)
            return;
        m_shownTab = tab;
        Q_EMIT shownTabChanged();
    };
    // The tab is seeded before connecting, so the first comparison starts from the real tab rather
    // than the General default.
    m_shownTab = shownTab();
    connect(&m_navigation, &SettingsNavigation::tabChanged, this, updateShownTab);
    // A page appearing or hiding can change both the fallback tab and which options are
    // searchable.
    connect(&m_pages, &SettingsPageRegistry::changed, this, [this, updateShownTab] {
        updateShownTab();
        refreshResults();
    });
    connect(&m_navigation, &SettingsNavigation::focusOptionChanged, this, &SettingsViewModel::scheduleFocus);
    connect(&m_navigation, &SettingsNavigation::openSafariOptInChanged, this,
        &SettingsViewModel::followSafariRequest);
    connect(&m_prefs, &ShellPreferencesModel::prefsChanged, this, &SettingsViewModel::surfaceChanged);
    connect(
        OrviAccessibility::shared(), &OrviAccessibility::changed, this, &SettingsViewModel::surfaceChanged);
    // A request made before this model existed is handled now, not only on its next change.
    followSafariRequest();
}

SettingsViewModel::~SettingsViewModel()
{
    // Drops a pending scroll or clear. The queued closures also check a QPointer to this, so one
    // that still runs does nothing.
    m_focusTask.cancel();
}

bool SettingsViewModel::showsResults() const
{
    // The check uses the normalised text, so a query that normalises to nothing keeps the tabs
    // shown instead of an empty result list.
    return !OrviSearchText::normalize(m_query).isEmpty();
}

QString SettingsViewModel::resultsTitle() const
{
    // The title follows the row count: 0 gives "Nada encontrado", 1 gives "1 resultado", and 5
    // gives "5 resultados".
    const int count = m_results->rowCount();
    if (count == 0)
        return u"Nada encontrado"_s;
    if (count == 1)
        return u"1 resultado"_s;
    return QString::number(count) + u" resultados"_s;
}

SettingsNavigation::Tab SettingsViewModel::shownTab() const
{
    // The selected tab wins if it has a visible page. Otherwise the first tab in allCases order
    // with a page is used. If no tab has a page, the selected tab is returned anyway.
    if (m_pages.page(m_navigation.tab()))
        return m_navigation.tab();
    for (const OrviSettingsTab tab : OrviSettingsTabs::allCases())
        if (m_pages.page(SettingsNavigation::tab(tab)))
            return SettingsNavigation::tab(tab);
    return m_navigation.tab();
}

OrviEnvironment::Rendering SettingsViewModel::surfaceRendering() const
{
    const SurfaceRendering rendering = SurfaceStyleResolver::resolve(m_prefs.prefs().surfaceStyle,
        OrviAccessibility::shared()->reduceTransparency(), kNoGlassMajorVersion);
    return rendering == SurfaceRendering::solid ? OrviEnvironment::Solid : OrviEnvironment::Material;
}

double SettingsViewModel::surfaceOpacity() const
{
    return SurfaceStyleResolver::solidOpacity(
        m_prefs.prefs().backgroundOpacity, OrviAccessibility::shared()->reduceTransparency());
}

void SettingsViewModel::setSearchQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT searchQueryChanged();
    refreshResults();
}

void SettingsViewModel::refreshResults()
{
    // Only catalog entries whose option some visible entry hosts are searched, so controls of a
    // hidden or absent page never appear as hits.
    const QList<OrviSettingsOptionID> hosted = m_pages.hostedOptions();
    QList<OrviSettingsEntry> searchable;
    for (const OrviSettingsEntry &entry : OrviSettingsCatalog::entries())
        if (hosted.contains(entry.id))
            searchable.append(entry);
    // The title and the flag are snapshot before the swap, so resultsChanged fires only when their
    // values move. For example, going from 3 hits to 3 other hits emits nothing here; the model
    // reset covers the rows.
    const QString before = resultsTitle();
    const bool hadResults = hasResults();
    m_results->setMatches(OrviSettingsSearch::search(m_query, searchable));
    if (before != resultsTitle() || hadResults != hasResults())
        Q_EMIT resultsChanged();
}

void SettingsViewModel::selectTab(SettingsNavigation::Tab tab)
{
    // The query is cleared first, so the detail area leaves the results before the new tab is set.
    setSearchQuery({});
    m_navigation.setTab(tab);
}

void SettingsViewModel::openResult(int row)
{
    const QList<OrviSettingsMatch> &matches = m_results->matches();
    // Rows coming from QML are bounds-checked; an out-of-range row does nothing.
    if (row < 0 || row >= matches.size())
        return;
    open(matches[row].entry);
}

void SettingsViewModel::openFirstResult()
{
    if (!m_results->matches().isEmpty())
        open(m_results->matches().first().entry);
}

void SettingsViewModel::open(const OrviSettingsEntry &entry)
{
    // A copy is needed because clearing the query below refreshes the results and replaces
    // m_matches, which `entry` may point into.
    const OrviSettingsEntry chosen = entry; // the results go with the query
    setSearchQuery({});
    m_navigation.setTab(SettingsNavigation::tab(chosen.tab));
    // A second pick of the same control starts its focus again.
    if (m_navigation.focus() == chosen.id)
        scheduleFocus();
    else
        m_navigation.setFocus(chosen.id);
}

void SettingsViewModel::pageShown()
{
    scheduleFocus();
}

void SettingsViewModel::scheduleFocus()
{
    // Nothing happens without a pending focus. Each call restarts the whole scroll-then-clear
    // sequence from the start.
    const std::optional<OrviSettingsOptionID> option = m_navigation.focus();
    if (!option)
        return;
    m_focusTask.cancel();
    // Without a reduceMotion callback, the scroll is animated.
    const bool animated = !(m_reduceMotion && m_reduceMotion());
    const QPointer<SettingsViewModel> self(this);
    // After scrollDelay the view is asked to scroll, then after highlightDuration more the focus
    // is cleared. m_focusTask is reassigned to the second task, so cancel() reaches whichever step
    // is pending.
    m_focusTask = m_mainQueue.after(scrollDelay, [self, option = *option, animated] {
        if (!self)
            return;
        Q_EMIT self->scrollRequested(SettingsNavigation::option(option), animated);
        self->m_focusTask = self->m_mainQueue.after(highlightDuration, [self, option] {
            // The focus is cleared only if it is still this option, so a newer pick made during
            // the highlight keeps its own focus.
            if (self && self->m_navigation.focus() == option)
                self->m_navigation.setFocus(std::nullopt);
        });
    });
}

void SettingsViewModel::followSafariRequest()
{
    // Only a set request is acted on. The reset below leaves it false, so any re-entry returns
    // here.
    if (!m_navigation.openSafariOptIn())
        return;
    // The debug sheet opens only if it is registered. The request is consumed either way.
    if (m_pages.sheet(kDebugSheet))
        m_navigation.setShowDebug(true);
    m_navigation.setOpenSafariOptIn(false);
}

} // namespace orvi
