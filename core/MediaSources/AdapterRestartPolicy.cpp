/*
 * Turns each end of the stream child into restart, nothing or give up, picking the delay from the
 * count of short runs in a row.
 */
#include "core/MediaSources/AdapterRestartPolicy.hpp"

namespace orvi {

AdapterRestartPolicy::Action AdapterRestartPolicy::processEnded(
    qint32 exitCode, double ranFor, bool requestedStop)
{
    Q_UNUSED(exitCode);
    if (requestedStop)
        return Action::none();
    int index = m_consecutiveFailures;
    // Written so that NaN never counts as healthy.
    if (ranFor >= healthyRunSeconds) {
        m_consecutiveFailures = 0;
        index = 0;
    } else if (m_consecutiveFailures > int(delays.size()) - 1) {
        return Action::giveUp();
    }
    m_consecutiveFailures = index + 1;
    return Action::restart(delays.at(index));
}

} // namespace orvi
