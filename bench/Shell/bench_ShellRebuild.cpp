// The pure part of one screen rebuild: filter the candidates, resolve the display target, then
// for every chosen screen the island segments, frames, zone and mascot layout (pill style) or the
// notch frames widened for the ears (notch style). Prints nanoseconds per rebuild.

#include "core/Layout/OrviTolpaPlanner.hpp"
#include "core/Shell/ActivationZone.hpp"
#include "core/Shell/IslandGeometry.hpp"
#include "core/Shell/NotchGeometry.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"
#include "core/Shell/OrviScreenFilter.hpp"
#include "core/Shell/PanelGeometry.hpp"

#include <chrono>
#include <cstdio>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// One display as each rebuild stage takes it: the filter's candidate, the geometry's metrics and
// the resolver's descriptor.
struct Screen {
    OrviScreenCandidate candidate;
    ScreenMetrics metrics;
    OrviDisplayDescriptor descriptor;
};

// Screen 0 is a 1512×982 built-in at x 0 with a 32-point safe area and two 706-wide side rects
// around a 100-point gap. Screen i is 1920×1080 at x 1920·i, so screen 2 starts at 3840.
QList<Screen> makeScreens(int count)
{
    QList<Screen> screens;
    for (int i = 0; i < count; ++i) {
        const bool builtIn = i == 0;
        const Rect frame {1920.0 * i, 0, builtIn ? 1512.0 : 1920.0, builtIn ? 982.0 : 1080.0};
        ScreenMetrics metrics {frame, {frame.x, 0, frame.width, frame.height - (builtIn ? 37 : 25)}, 0,
            std::nullopt, std::nullopt, 24};
        if (builtIn) {
            metrics.safeAreaTop = 32;
            metrics.auxTopLeft = Rect {0, 950, 706, 32};
            metrics.auxTopRight = Rect {806, 950, 706, 32};
        }
        // Keys are distinct per screen; screen 2 gives "Tela 2#1-2-2".
        const QString key = u"Tela "_s + QString::number(i) + u"#1-2-"_s + QString::number(i);
        screens.append({{quint32(i + 1), frame, true, false, builtIn, true, builtIn}, metrics,
            {key, u"Tela "_s + QString::number(i), builtIn, builtIn, builtIn}});
    }
    return screens;
}

struct Placement {
    Rect collapsed;
    Rect expanded;
    Rect zone;
    OrviTolpaLayout tolpa;
};

QList<Placement> rebuild(const QList<Screen> &screens, const IslandActivity &activity)
{
    QList<OrviScreenCandidate> candidates;
    for (const Screen &s : screens)
        candidates.append(s.candidate);
    const OrviScreenFilterResult filtered = OrviScreenFilter::filter(candidates);

    QList<OrviDisplayDescriptor> descriptors;
    QList<const Screen *> usable;
    // Descriptors and screen pointers are appended together in the same order, so each index the
    // resolver returns points back to its own screen's metrics.
    for (const Screen &s : screens) {
        if (filtered.included.contains(s.candidate)) {
            descriptors.append(s.descriptor);
            usable.append(&s);
        }
    }
    const OrviDisplayDecision decision
        = OrviDisplayTargetResolver::resolve(descriptors, {OrviDisplayMode::all, std::nullopt, std::nullopt});

    QList<Placement> placements;
    for (const qsizetype index : decision.activeIndices) {
        const ScreenMetrics &metrics = usable[index]->metrics;
        // Notch style: the collapsed and expanded window frames are widened with 6 and 19 before
        // the activation zone is made from the collapsed one. No mascot layout is kept.
        if (PanelGeometry::defaultStyle(metrics) == ShellStyle::notch) {
            const auto f = PanelGeometry::frames(ShellStyle::notch, metrics, {520, 320}, {200, 32}, 0, 0);
            const Rect collapsed = NotchGeometry::windowFrame(f.collapsed, 6, metrics.frame);
            placements.append({collapsed, NotchGeometry::windowFrame(f.expanded, 19, metrics.frame),
                ActivationZone::make(collapsed, metrics.frame).rect, OrviTolpaLayout::disabled});
            continue;
        }
        // Pill style: the segments set the island's size, the frames follow from it, and the
        // mascot layout fits the collapsed frame's size.
        const QList<IslandSegment> segments = IslandGeometry::visibleSegments(activity, true);
        const IslandFrames frames
            = IslandGeometry::frames(metrics, {520, 320}, OrviTolpaPlanner::islandSize(segments, true));
        const OrviTolpaLayout tolpa = OrviTolpaPlanner::layout(
            OrviTolpaPlanner::mode(true, segments), segments, frames.collapsed.size());
        placements.append({frames.collapsed, frames.expanded, frames.hoverZone, tolpa});
    }
    return placements;
}
} // namespace

int main()
{
    const IslandActivity activity {true, true, false, true};
    for (const int count : {1, 4, 16}) {
        const QList<Screen> screens = makeScreens(count);
        // Rounds shrink with the screen count to keep the total screen work near 200,000: 200,000,
        // 50,000 and 12,500 for 1, 4 and 16 screens.
        const int rounds = 200000 / count;
        double sink = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            sink += rebuild(screens, activity).last().collapsed.width;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Integer division, so the figure is whole nanoseconds per rebuild.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / rounds;
        // The check digit prints part of the sum so the loop's work is consumed.
        std::printf("%2d screens: %lld ns per rebuild (check %d)\n", count, static_cast<long long>(ns),
            static_cast<int>(sink) % 10);
    }
    return 0;
}
