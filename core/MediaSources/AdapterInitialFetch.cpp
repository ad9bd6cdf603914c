/*
 * Paces the adapter's one-shot gets: the gaps between start retries, throttled gets on panel open,
 * and whether a get's answer is newer than the last stream event. All state sits in counters and
 * timestamps that reset() restores.
 */
#include "core/MediaSources/AdapterInitialFetch.hpp"

namespace orvi {

std::optional<double> AdapterInitialFetch::nextStartRetryDelay()
{
    // Saturates so that endless calls cannot overflow the counter.
    if (m_startAttempt < int(startDelays.size()))
        ++m_startAttempt;
    // Each call raises the counter by one, up to a cap of 3. The first call returns 1 - 0 = 1 and
    // the second 3 - 1 = 2. The third reaches the cap, index 3 is past the end of startDelays, and
    // it returns none.
    const int n = m_startAttempt;
    if (n > int(startDelays.size()) - 1)
        return std::nullopt;
    return startDelays.at(n) - startDelays.at(n - 1);
}

bool AdapterInitialFetch::shouldFetchOnPanelOpen(bool stateIsEmpty, double now)
{
    if (!stateIsEmpty)
        return false;
    if (m_lastPanelFetchAt && now - *m_lastPanelFetchAt < m_panelThrottle)
        return false;
    m_lastPanelFetchAt = now;
    return true;
}

bool AdapterInitialFetch::shouldApplyGet(double requestedAt) const
{
    return !m_lastStreamEventAt || *m_lastStreamEventAt < requestedAt;
}

bool AdapterInitialFetch::takeInitialLog()
{
    return !std::exchange(m_initialLogged, true);
}

} // namespace orvi
