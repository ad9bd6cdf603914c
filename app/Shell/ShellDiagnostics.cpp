/*
 * Builds the shell's diagnostic records from the placement, visibility, hover tracker and screen
 * list it borrows, reading their state at the moment of each call. `screenInfos` and
 * `pillDiagnostics` walk the placement's list of every usable screen beside its list of keys,
 * paired by index and stopped at the shorter one, so a screen with no panel still gets a row with
 * its panel fields absent or false. Every rectangle passes through `DesktopRects` before it is
 * reported, so all figures share the desktop's top-left, y-down frame. `pillDiagnosticsText` joins
 * the display-target line with the per-screen records.
 */
#include "app/Shell/ShellDiagnostics.hpp"

#include "app/Shell/OrviScreens.hpp"
#include "app/Shell/ScreenIdentity.hpp"
#include "app/Shell/ShellHoverTracker.hpp"
#include "app/Shell/ShellPlacement.hpp"
#include "app/Shell/ShellVisibility.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"
#include "core/Shell/ScreenDebugFormatter.hpp"
#include "core/Shell/ShellModeResolver.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The shell's rectangles have their origin at the primary screen's bottom-left, y up; the report
// gives them as the desktop does, from the primary screen's top-left, y down.
struct DesktopRects {
    // Height of the primary screen used for the flip; 0 when the screen list is empty.
    double primaryHeight = 0;

    Rect operator()(const Rect &shell) const
    {
        return ScreenCoordinateConverter::cgRect(shell, primaryHeight);
    }
    std::optional<Rect> operator()(const std::optional<Rect> &shell) const
    {
        // An absent rectangle stays absent, so a screen without a controller or zone reports no
        // frame rather than a converted empty one.
        return shell ? std::optional<Rect>((*this)(*shell)) : std::nullopt;
    }
};

// A frame as the window system places a window: in whole pixels, each figure rounded as Qt does.
Rect wholePixels(const Rect &r)
{
    // Each figure is rounded on its own, so the width is not recomputed from rounded edges: x 10.4
    // and width 99.6 give x 10 and width 100.
    return {double(qRound(r.x)), double(qRound(r.y)), double(qRound(r.width)), double(qRound(r.height))};
}

DesktopRects desktopRects(const Screens &screens)
{
    // The primary screen comes first.
    const QList<ScreenInfo> all = screens.screens();
    // With the origin at the primary's bottom-left, its frame's maxY is its height: a primary at y
    // 0 that is 1080 high gives 1080.
    return {all.isEmpty() ? 0.0 : all.first().frame.maxY()};
}

} // namespace

QList<ShellScreenInfo> ShellDiagnostics::screenInfos() const
{
    const QList<ScreenInfo> &all = placement.allScreens();
    const QStringList &keys = placement.allKeys();
    const DesktopRects desktop = desktopRects(screens);
    QList<ShellScreenInfo> infos;
    // Both bounds are checked so a key list shorter than the screen list cannot be indexed past
    // its end.
    for (qsizetype i = 0; i < all.size() && i < keys.size(); ++i) {
        const ScreenInfo &s = all[i];
        const QString &k = keys[i];
        const ScreenMetrics metrics = ShellPlacement::metricsOf(s);
        const ShellStyle style = ShellModeResolver::style(metrics, k, prefs);
        // Read from the style just resolved and the metrics, so it tracks the current preferences.
        const bool fallback = ShellModeResolver::isNotchFallback(style, metrics);
        const ScreenPanelController *c = placement.controller(k);
        const auto zone = placement.zone(k);
        // The `c && …` terms report a screen without a controller as not shown and not visible
        // instead of dereferencing null.
        ScreenDebugSnapshot snapshot {s.identity.name, desktop(s.frame), desktop(s.visibleFrame),
            s.safeAreaTop, s.devicePixelRatio, metrics.hasNotch(), style, fallback, c != nullptr,
            c && c->isShown, c && c->panel().window().isVisible(),
            desktop(c ? std::optional<Rect>(c->panel().window().frame()) : std::nullopt),
            desktop(zone ? std::optional<Rect>(zone->rect) : std::nullopt),
            visibility.fullScreenKeys().contains(k), visibility.isUserHidden()};
        infos.append(
            {k, s.identity.name, metrics.hasNotch(), style, fallback, ScreenDebugFormatter::line(snapshot)});
    }
    return infos;
}

QString ShellDiagnostics::displayDiagnosticLine() const
{
    // Reads the screen service directly and takes keys over every screen it lists, not over the
    // placement's filtered usable list.
    const QList<ScreenInfo> all = screens.screens();
    const QStringList keys = ScreenIdentity::uniqueKeys(all);
    return OrviDisplayTargetResolver::diagnosticLine(
        ScreenIdentity::descriptors(all, keys), prefs.displayPreference());
}

// Packs the state `PillGuard` judges a pill by; with no controller there is no collapsed frame and
// the pill counts as not shown.
PillGuardInput ShellDiagnostics::guardInput(const QString &key, const Rect &screenFrame) const
{
    const ScreenPanelController *c = placement.controller(key);
    return {c != nullptr, c ? std::optional<Rect>(c->collapsedFrame()) : std::nullopt, screenFrame,
        c && c->isShown, visibility.isUserHidden(), visibility.fullScreenKeys().contains(key),
        prefs.hideInFullScreen, missionControlActive};
}

QList<PillScreenDiagnostics> ShellDiagnostics::pillDiagnostics() const
{
    const QList<ScreenInfo> &all = placement.allScreens();
    const QStringList &keys = placement.allKeys();
    const DesktopRects desktop = desktopRects(screens);
    QList<PillScreenDiagnostics> records;
    for (qsizetype i = 0; i < all.size() && i < keys.size(); ++i) {
        const ScreenInfo &s = all[i];
        const QString &k = keys[i];
        const ScreenMetrics metrics = ShellPlacement::metricsOf(s);
        const ScreenPanelController *c = placement.controller(k);
        PillScreenDiagnostics d;
        // Beside the guard input it passes whether a shown panel lies outside its screen's frame
        // and whether the screen is missing from the placement's chosen keys.
        d.blockers = PillGuard::screenBlockers(guardInput(k, s.frame),
            c && c->isShown && !c->panelIsInside(s.frame), !placement.orderedKeys().contains(k));
        d.name = s.identity.name;
        d.frame = desktop(s.frame);
        d.visibleFrame = desktop(s.visibleFrame);
        d.safeInsetTop = s.safeAreaTop;
        d.scale = s.devicePixelRatio;
        d.hasNotch = metrics.hasNotch();
        d.effectiveStyle = ShellModeResolver::style(metrics, k, prefs);
        d.styleReason = ShellModeResolver::reason(metrics, k, prefs).text();
        d.panelCreated = c != nullptr;
        // A dash stands for the window traits when the screen has no controller; it is replaced
        // below when one exists.
        d.collectionBehavior = u"—"_s;
        if (c) {
            const PanelWindowTraits traits = c->panel().window().traits();
            // `levelRaw` is set only when the traits carry a level and otherwise keeps its
            // default.
            if (traits.level)
                d.levelRaw = *traits.level;
            d.collectionBehavior = ScreenPanelController::describe(traits);
            d.panelFrame = desktop(c->panel().window().frame());
            // The collapsed and expanded frames are rounded to whole pixels; `panelFrame` above
            // keeps the window's own unrounded figures.
            d.collapsedFrame = wholePixels(desktop(c->collapsedWindowFrame()));
            d.expandedFrame = wholePixels(desktop(c->expandedFrame()));
            d.orderedFront = c->isShown;
            d.windowVisible = c->panel().window().isVisible();
            d.occlusionVisible = traits.exposed;
        }
        if (const auto z = placement.zone(k))
            d.hoverZone = desktop(z->rect);
        // Uses the same primary height as the rectangles, so the hover point lines up with the
        // reported frames.
        d.lastHover = hover.hoverText(k, desktop.primaryHeight);
        // Times the placement has discarded and recreated this screen's panel.
        d.recreateCount = placement.recreateCount(k);
        // Read from the screen's work area and the window where it is, not from the shell's layout.
        d.topPanelText = PillDiagnosticsFormatter::topPanelText(d.visibleFrame.minY() - d.frame.minY(),
            d.panelFrame ? std::optional<double>(d.panelFrame->minY() - d.frame.minY()) : std::nullopt);
        // The top-panel figures are distances down from the screen's top: a work area starting at
        // y 32 on a screen at y 0 gives 32.
        records.append(d);
    }
    return records;
}

QString ShellDiagnostics::pillDiagnosticsText() const
{
    // The display-target line heads the text, followed by one record per usable screen.
    return PillDiagnosticsFormatter::text(displayDiagnosticLine(), pillDiagnostics());
}

} // namespace orvi
