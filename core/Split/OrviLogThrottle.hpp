#pragma once

// Lets a repeated log line through at most once per interval. Times in seconds.

#include <optional>

namespace orvi {

struct OrviLogThrottle {
    double interval = 0;
    std::optional<double> last;

    bool shouldLog(double now);
    void reset() { last.reset(); }

    friend bool operator==(const OrviLogThrottle &, const OrviLogThrottle &) = default;
};

} // namespace orvi
