#pragma once

// Another application's window as split screen reaches it: an opaque handle, and what a look at
// the point of a press found there. Window coordinates (origin top-left of the primary screen, y down).

#include "core/Geometry/Geometry.hpp"

#include <QString>
#include <optional>

namespace orvi {

using SplitWindowHandle = quint64;

struct SplitWindowProbe {
    std::optional<SplitWindowHandle> window;
    // What the element under the point is ("AXTitleBar" on a title bar), when known.
    std::optional<QString> role;
    // The window's owner, else the element's, else 0.
    qint32 pid = 0;
    std::optional<Point> windowOrigin;
    // Empty when a window was found, else why not.
    QString failure;

    friend bool operator==(const SplitWindowProbe &, const SplitWindowProbe &) = default;
};

} // namespace orvi
