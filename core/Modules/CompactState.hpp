#pragma once

// What a module wants to show beside the camera housing of a closed notch: the widths of its two
// compact views and how strongly it wants the place.

namespace orvi {

struct CompactState {
    double leadingWidth = 0;
    double trailingWidth = 0;
    int priority = 0;
    friend bool operator==(const CompactState &, const CompactState &) = default;
};

} // namespace orvi
