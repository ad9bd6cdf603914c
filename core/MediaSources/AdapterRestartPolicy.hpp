#pragma once

// What happens when the adapter's stream child ends: restart after 2, 5, 15 and 30 s, give up on
// the fifth short run in a row; a run of a minute or more counts as healthy.

#include <QList>

namespace orvi {

class AdapterRestartPolicy {
public:
    static inline const QList<double> delays {2, 5, 15, 30};
    static constexpr double healthyRunSeconds = 60;

    struct Action {
        enum class Kind { restart, none, giveUp };
        Kind kind = Kind::none;
        double after = 0; // restart: seconds

        static Action restart(double after) { return {Kind::restart, after}; }
        static Action none() { return {}; }
        static Action giveUp() { return {Kind::giveUp, 0}; }
        friend bool operator==(const Action &, const Action &) = default;
    };

    int consecutiveFailures() const { return m_consecutiveFailures; }
    void reset() { m_consecutiveFailures = 0; }
    // The exit status takes no part; a stop the program asked for changes nothing.
    Action processEnded(qint32 exitCode, double ranFor, bool requestedStop);

    friend bool operator==(const AdapterRestartPolicy &, const AdapterRestartPolicy &) = default;

private:
    int m_consecutiveFailures = 0;
};

} // namespace orvi
