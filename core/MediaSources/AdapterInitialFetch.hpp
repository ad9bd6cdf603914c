#pragma once

// Times the one-shot gets around the adapter's stream: the start retries, the throttled get on
// panel open, and whether a get's answer is still newer than the stream. Times are seconds of a
// monotonic clock the caller supplies.

#include <QList>
#include <optional>

namespace orvi {

class AdapterInitialFetch {
public:
    static inline const QList<double> startDelays {0, 1, 3};

    explicit AdapterInitialFetch(double panelThrottle)
        : m_panelThrottle(panelThrottle)
    {
    }

    void reset() { *this = AdapterInitialFetch(m_panelThrottle); }
    void noteStreamEvent(double now) { m_lastStreamEventAt = now; }
    // 1 s, then 2 s, then none.
    std::optional<double> nextStartRetryDelay();
    // Only with an empty state, and at most once per throttle.
    bool shouldFetchOnPanelOpen(bool stateIsEmpty, double now);
    // False once a stream event came at or after the request.
    bool shouldApplyGet(double requestedAt) const;
    // True exactly once after creation or reset.
    bool takeInitialLog();

    double panelThrottle() const { return m_panelThrottle; }
    std::optional<double> lastStreamEventAt() const { return m_lastStreamEventAt; }
    std::optional<double> lastPanelFetchAt() const { return m_lastPanelFetchAt; }
    int startAttempt() const { return m_startAttempt; }

    friend bool operator==(const AdapterInitialFetch &, const AdapterInitialFetch &) = default;

private:
    double m_panelThrottle;
    std::optional<double> m_lastStreamEventAt;
    std::optional<double> m_lastPanelFetchAt;
    int m_startAttempt = 0;
    bool m_initialLogged = false;
};

} // namespace orvi
