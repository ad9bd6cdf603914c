/*
 * Gives QTest printable forms for Point, Size and Rect, tolerance-based equality for doubles and
 * rectangles, and metatype declarations so these types can serve as test-data columns.
 * ORVI_COMPARE_RECT ties them together. It first compares within tolerance, and only when that
 * fails does it fall through to QCOMPARE, whose failure message uses the toString overloads.
 */
#pragma once

// Readable failure messages and fuzzy comparisons for points, sizes and rectangles in tests.

#include "core/Geometry/Geometry.hpp"

#include <QMetaType>
#include <QTest>
#include <cmath>

namespace orvi {

inline char *toString(const Point &p)
{
    // With 17 significant digits, values that differ only in their last bits still print
    // differently.
    return QTest::toString(QByteArray("Point(") + QByteArray::number(p.x, 'g', 17) + ", "
        + QByteArray::number(p.y, 'g', 17) + ")");
}

inline char *toString(const Size &s)
{
    return QTest::toString(QByteArray("Size(") + QByteArray::number(s.width, 'g', 17) + ", "
        + QByteArray::number(s.height, 'g', 17) + ")");
}

inline char *toString(const Rect &r)
{
    return QTest::toString(QByteArray("Rect(") + QByteArray::number(r.x, 'g', 17) + ", "
        + QByteArray::number(r.y, 'g', 17) + ", " + QByteArray::number(r.width, 'g', 17) + ", "
        + QByteArray::number(r.height, 'g', 17) + ")");
}

inline bool nearlyEqual(double a, double b, double tolerance = 1e-9)
{
    // The tolerance is absolute, not relative, so values 1e-9 apart count as equal at any
    // magnitude.
    return std::abs(a - b) <= tolerance;
}

inline bool nearlyEqual(const Rect &a, const Rect &b, double tolerance = 1e-9)
{
    // Each field is checked on its own; one field outside the tolerance makes the rectangles
    // unequal.
    return nearlyEqual(a.x, b.x, tolerance) && nearlyEqual(a.y, b.y, tolerance)
        && nearlyEqual(a.width, b.width, tolerance) && nearlyEqual(a.height, b.height, tolerance);
}

} // namespace orvi

// These declarations let the types be used with QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(orvi::Point)
Q_DECLARE_METATYPE(orvi::Size)
Q_DECLARE_METATYPE(orvi::Rect)

#define ORVI_COMPARE_RECT(actual, expected)                                                                  \
    do {                                                                                                     \
        const orvi::Rect orviActual = (actual);                                                              \
        const orvi::Rect orviExpected = (expected);                                                          \
        if (!orvi::nearlyEqual(orviActual, orviExpected))                                                    \
            QCOMPARE(orviActual, orviExpected);                                                              \
    } while (false)
