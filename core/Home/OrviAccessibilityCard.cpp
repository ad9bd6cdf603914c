/*
 * Runs the card's state machine. Callers turn each check into Evidence with classify, feed it to
 * record, and ask nextCheckDelay when to check again. noteClick marks when the user opened the
 * settings, so later negatives can switch the wording through copy. Positive evidence resets every
 * counter and hides the card at once. Negatives count only after the launch delay and at least
 * minSpacing apart, and the card shows once negativesToShow of them arrive in a row.
 */
#include "core/Home/OrviAccessibilityCard.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

OrviAccessibilityCard::Evidence OrviAccessibilityCard::classify(bool trusted, const AXProbeResult &probe)
{
    if (probe.kind == AXProbeResult::Kind::success)
        return Evidence::positive;
    if (!trusted)
        return Evidence::negative;
    return probe.kind == AXProbeResult::Kind::apiDisabled ? Evidence::staleGrant : Evidence::positive;
}

void OrviAccessibilityCard::noteClick(double now)
{
    lastClickAt = now;
    // Starts a fresh count of negatives for this click; lastClickAt also opens the faster
    // after-click polling window in nextCheckDelay.
    negativesSinceClick = 0;
}

std::optional<OrviAccessibilityCard::Transition> OrviAccessibilityCard::record(Evidence evidence, double now)
{
    lastEvidence = evidence;
    if (evidence == Evidence::positive) {
        consecutiveNegatives = 0;
        consecutiveStale = 0;
        negativesSinceClick = 0;
        lastCountedAt.reset();
        lastClickAt.reset();
        if (!isVisible)
            return std::nullopt;
        isVisible = false;
        return Transition::hidden;
    }
    // Results in the first launchDelay seconds, or closer than minSpacing to the last counted one,
    // only update lastEvidence. With launchAt 0, a negative at 2.5 after one counted at 2.0
    // changes no counter.
    if (now < launchAt + launchDelay || (lastCountedAt && now - *lastCountedAt < minSpacing))
        return std::nullopt;
    lastCountedAt = now;
    ++consecutiveNegatives;
    // A plain negative breaks the run of stale grants.
    consecutiveStale = evidence == Evidence::staleGrant ? consecutiveStale + 1 : 0;
    if (lastClickAt)
        ++negativesSinceClick;
    // With negativesToShow 3, the third counted negative in a row returns shown. Later ones return
    // nothing while the card stays visible.
    if (isVisible || consecutiveNegatives < negativesToShow)
        return std::nullopt;
    isVisible = true;
    return Transition::shown;
}

OrviAccessibilityCard::Copy OrviAccessibilityCard::copy(double now) const
{
    // Three rules switch to the re-add text: a run of stale grants, enough negatives when signing
    // changed, or enough negatives counted since a click at least staleAfterClick seconds old.
    if (consecutiveStale >= negativesForReAdd)
        return Copy::reAdd;
    if (signingChanged && consecutiveNegatives >= negativesForReAdd)
        return Copy::reAdd;
    if (lastClickAt && now - *lastClickAt >= staleAfterClick && negativesSinceClick >= negativesForReAdd)
        return Copy::reAdd;
    return Copy::enable;
}

std::optional<double> OrviAccessibilityCard::nextCheckDelay(double now) const
{
    const double firstCheck = launchAt + launchDelay;
    // Until the first result, or before the first check time while results are not positive, the
    // delay runs to launchAt + launchDelay and is never below 0.
    if (!lastEvidence || (now < firstCheck && *lastEvidence != Evidence::positive))
        return std::max(0.0, firstCheck - now);
    if (lastClickAt && now - *lastClickAt < afterClickWindow)
        return afterClickInterval;
    if (isVisible)
        return visibleInterval;
    // One counted negative asks for a quick confirmation; with nothing pending, no timed check is
    // due.
    if (consecutiveNegatives >= 1)
        return confirmInterval;
    return std::nullopt;
}

QString OrviAccessibilityCard::title(Copy copy)
{
    return copy == Copy::reAdd ? u"Reativar divisão de tela"_s : u"Ativar divisão de tela"_s;
}

QString OrviAccessibilityCard::subtitle(Copy copy)
{
    return copy == Copy::reAdd ? u"Em Acessibilidade, remova o Orvi com \u2212 e adicione com +"_s
                               : u"Permita o Orvi em Acessibilidade"_s;
}

QString OrviAccessibilityCard::rawValue(Evidence evidence)
{
    switch (evidence) {
    case Evidence::positive:
        return u"positive"_s;
    case Evidence::negative:
        return u"negative"_s;
    case Evidence::staleGrant:
        return u"staleGrant"_s;
    }
    return {};
}

QString OrviAccessibilityCard::rawValue(Reason reason)
{
    switch (reason) {
    case Reason::launch:
        return u"launch"_s;
    case Reason::becameActive:
        return u"becameActive"_s;
    case Reason::panelOpened:
        return u"panelOpened"_s;
    case Reason::timer:
        return u"timer"_s;
    case Reason::click:
        return u"click"_s;
    }
    return {};
}

} // namespace orvi
