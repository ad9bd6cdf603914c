/*
 * Turns the platform's screen list into screen-filter candidates, maps the filter's choice back to
 * screens, and builds display descriptors from screens and their keys. Candidate numbers come from
 * list position, so a number means something only against the list it was made from. usable looks
 * up each kept candidate in that same map.
 */
#include "app/Shell/OrviScreens.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "core/Shell/ScreenMetrics.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

bool OrviScreens::isBuiltIn(const ScreenIdentityFields &screen)
{
    for (const QLatin1StringView prefix : {"eDP"_L1, "LVDS"_L1, "DSI"_L1})
        if (screen.name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

OrviScreens::Candidates OrviScreens::candidates(const QList<ScreenInfo> &screens)
{
    Candidates out;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const ScreenInfo &screen = screens[i];
        OrviScreenCandidate candidate;
        // Position-based: with three screens the numbers are 1, 2 and 3, whatever the screens are,
        // and they shift when the list order changes.
        candidate.displayID = quint32(i + 1);
        candidate.frame = screen.frame;
        candidate.isActive = true;
        // Any positive top safe-area inset counts as a notch.
        candidate.hasNotch = screen.safeAreaTop > 0;
        candidate.hasNSScreen = true;
        candidate.isBuiltIn = isBuiltIn(screen.identity);
        // Only earlier screens are compared. Of two screens with equal frames, the first stays
        // unmirrored and the second is marked. The loop stops at the first match.
        for (qsizetype j = 0; j < i && !candidate.isMirrored; ++j)
            candidate.isMirrored = screens[j].frame == screen.frame;
        out.candidates.append(candidate);
        out.screens.insert(candidate.displayID, screen);
    }
    return out;
}

QList<ScreenInfo> OrviScreens::usable(const QList<ScreenInfo> &screens, const QString &reason, bool log)
{
    const Candidates all = candidates(screens);
    const OrviScreenFilterResult result = OrviScreenFilter::filter(all.candidates);
    if (log)
        OrviDisplayLog::write(SystemLogLevel::info, u"telas (%1): %2"_s.arg(reason, result.logLine()));
    QList<ScreenInfo> out;
    for (const OrviScreenCandidate &candidate : result.included) {
        const auto it = all.screens.constFind(candidate.displayID);
        if (it != all.screens.cend())
            out.append(*it);
    }
    return out;
}

QList<OrviDisplayDescriptor> ScreenIdentity::descriptors(
    const QList<ScreenInfo> &screens, const QStringList &keys)
{
    QList<OrviDisplayDescriptor> out;
    // Stops at the shorter list: three screens with two keys give two descriptors.
    for (qsizetype i = 0; i < screens.size() && i < keys.size(); ++i) {
        const ScreenInfo &screen = screens[i];
        const ScreenMetrics metrics {
            screen.frame, screen.visibleFrame, screen.safeAreaTop, std::nullopt, std::nullopt, std::nullopt};
        out.append({keys[i], screen.identity.name, OrviScreens::isBuiltIn(screen.identity), i == 0,
            metrics.hasNotch()});
    }
    return out;
}

} // namespace orvi
