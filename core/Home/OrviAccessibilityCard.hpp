#pragma once

// When the Home tab shows the card that leads to the Accessibility settings split screen needs:
// how one check is read, which results count, when the card shows and hides, its text, and when
// the next check is due. Times are seconds on the monotonic clock.

#include "core/System/AccessibilityDiagnosis.hpp"

#include <QString>
#include <optional>

namespace orvi {

struct OrviAccessibilityCard {
    enum class Evidence { positive, negative, staleGrant };
    enum class Reason { launch, becameActive, panelOpened, timer, click };
    enum class Transition { shown, hidden };
    enum class Copy { enable, reAdd };

    static constexpr double launchDelay = 2.0;
    static constexpr int negativesToShow = 3;
    static constexpr double confirmInterval = 1.0;
    static constexpr double minSpacing = 0.8;
    static constexpr double visibleInterval = 10.0;
    static constexpr double afterClickWindow = 60.0;
    static constexpr double afterClickInterval = 1.5;
    static constexpr double staleAfterClick = 8.0;
    static constexpr int negativesForReAdd = 3;

    double launchAt = 0;
    bool isPanelOpen = false;
    bool isVisible = false;
    int consecutiveNegatives = 0;
    int consecutiveStale = 0;
    std::optional<double> lastCountedAt;
    std::optional<Evidence> lastEvidence;
    std::optional<double> lastClickAt;
    int negativesSinceClick = 0;
    bool signingChanged = false;

    OrviAccessibilityCard(double launchAt, bool signingChanged)
        : launchAt(launchAt)
        , signingChanged(signingChanged)
    {
    }

    // A working live call is positive whatever the flag says; a trusted process whose calls are
    // refused as disabled holds a stale grant; other failures of a trusted process are positive.
    static Evidence classify(bool trusted, const AXProbeResult &probe);

    void noteClick(double now);
    // Feeds one result; the card's visibility change, if any.
    std::optional<Transition> record(Evidence evidence, double now);
    Copy copy(double now) const;
    // None: no timed check.
    std::optional<double> nextCheckDelay(double now) const;

    static QString title(Copy copy);
    static QString subtitle(Copy copy);
    static QString rawValue(Evidence evidence);
    static QString rawValue(Reason reason);

    friend bool operator==(const OrviAccessibilityCard &, const OrviAccessibilityCard &) = default;
};

} // namespace orvi
