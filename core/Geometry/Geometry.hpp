/*
 * Plain value types for 2-D geometry. Point and Size hold pairs of numbers. Rect stores an origin
 * plus an extent that may be negative, and its min and max accessors normalise that extent, so
 * containment, overlap and intersection work whichever way it points. All three compare member by
 * member with defaulted equality.
 */
#pragma once

// Points, sizes and rectangles in screen points: origin at the bottom-left, y grows upward,
// so a rectangle's top is maxY().

#include <algorithm>
#include <cmath>

namespace orvi {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rect fromPointSize(Point origin, Size size)
    {
        return {origin.x, origin.y, size.width, size.height};
    }

    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    // A negative width puts the origin on the right edge: x 10 with width -4 gives minX 6 and maxX
    // 10.
    double minX() const { return std::min(x, x + width); }
    double maxX() const { return std::max(x, x + width); }
    double minY() const { return std::min(y, y + height); }
    double maxY() const { return std::max(y, y + height); }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    // Written as negations, so a NaN width or height also counts as empty.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool isFinite() const
    {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
    }

    // Half-open like the platform's hit test: the minimum edges are inside, the maximum edges are not.
    bool contains(Point p) const
    {
        return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool intersects(const Rect &o) const
    {
        return !isEmpty() && !o.isEmpty() && minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY()
            && o.minY() < maxY();
    }
    // Positive insets shrink both sides, so the size falls by twice the inset. An inset larger
    // than half the size leaves a negative extent, which isEmpty reports.
    Rect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    Rect intersected(const Rect &o) const
    {
        const double l = std::max(minX(), o.minX());
        const double r = std::min(maxX(), o.maxX());
        const double b = std::max(minY(), o.minY());
        const double t = std::min(maxY(), o.maxY());
        // Rectangles that only touch also land here: edges 0 to 10 and 10 to 20 give r = l = 10,
        // so the result is the default Rect.
        if (r <= l || t <= b)
            return {};
        return {l, b, r - l, t - b};
    }

    friend bool operator==(const Rect &, const Rect &) = default;
};

} // namespace orvi
