#pragma once

// The shell's layout and surface rules as the panel's views ask for them: radii, insets, the tab
// bar's width, opacity, the resolved surface rendering, the cover tint's rules and the outlines.

#include "app/Support/OrviEnvironment.hpp"
#include "core/Shell/SurfaceStyle.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

// The outline's corner radii.
struct ShellOutlineRadii {
    Q_GADGET
    QML_VALUE_TYPE(shellOutlineRadii)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double bottom MEMBER bottom)
public:
    double top = 0;
    double bottom = 0;

    friend bool operator==(const ShellOutlineRadii &, const ShellOutlineRadii &) = default;
};

// Where the open content sits: its sides, and the tab strip's leading and trailing insets.
struct ShellStripInsets {
    Q_GADGET
    QML_VALUE_TYPE(shellStripInsets)
    Q_PROPERTY(double side MEMBER side)
    Q_PROPERTY(double leading MEMBER leading)
    Q_PROPERTY(double trailing MEMBER trailing)
public:
    double side = 0;
    double leading = 0;
    double trailing = 0;

    friend bool operator==(const ShellStripInsets &, const ShellStripInsets &) = default;
};

// The closed pill's tint, top to bottom.
struct PillTintGradient {
    Q_GADGET
    QML_VALUE_TYPE(pillTintGradient)
    Q_PROPERTY(QColor top MEMBER top)
    Q_PROPERTY(QColor bottom MEMBER bottom)
public:
    QColor top = Qt::black;
    QColor bottom = Qt::black;

    friend bool operator==(const PillTintGradient &, const PillTintGradient &) = default;
};

class ShellViewMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    inline static constexpr double capsuleInset = 2;
    inline static constexpr double tabBarReserved = 34;
    inline static constexpr double tabBarMinimum = 60;

    using QObject::QObject;

    // The outline's radii for a ScreenContentState::Style.
    Q_INVOKABLE orvi::ShellOutlineRadii radii(int style, bool expanded) const;
    // The open content's insets for an open top radius.
    Q_INVOKABLE orvi::ShellStripInsets stripInsets(double topRadius) const;
    Q_INVOKABLE double tabBarWidth(double expandedWidth, double leading, double trailing) const;
    Q_INVOKABLE double effectiveOpacity(double preference, int style, bool expanded) const;
    Q_INVOKABLE double solidTopBand(double notchHeight, double fade) const;
    // Material or solid (never glass here) for ScreenContentState's SurfaceStyle and ClosedSurface;
    // follows reduce transparency.
    Q_INVOKABLE orvi::OrviEnvironment::Rendering rendering(
        int surface, int closedSurface, bool expanded) const;
    static OrviEnvironment::Rendering rendering(
        SurfaceStylePreference surface, ClosedSurfacePreference closedSurface, bool expanded);
    // "Atalho Ctrl+1" … "Atalho Ctrl+9", empty from the tenth tab on.
    Q_INVOKABLE QString shortcutHint(int index) const;

    // A ScreenContentState::Segment's width in the island (the pill is sized with the same
    // numbers), its stored name, and the music segment's inner spacing.
    Q_INVOKABLE double segmentWidth(int segment, bool withTolpa) const;
    Q_INVOKABLE QString segmentName(int segment) const;
    Q_INVOKABLE double musicSpacing(bool withTolpa) const;

    // The cover tint: shown, its identity, the pill's two colours.
    Q_INVOKABLE bool coverTintActive(bool optionEnabled, bool hasColor, int surface) const;
    // "sem-tinta" without a colour.
    Q_INVOKABLE QString tintKey(bool hasColor, const QColor &tint) const;
    // Black to black without a valid tint.
    Q_INVOKABLE orvi::PillTintGradient pillGradient(const QColor &tint) const;
    Q_INVOKABLE int crossfadeMs(bool reduceMotion) const;

    // SVG path data of the outlines for a rectangle at the origin, y downward.
    Q_INVOKABLE QString capsulePath(double width, double height, double expandedRadius) const;
    Q_INVOKABLE double capsuleRadius(double width, double height, double expandedRadius) const;
    Q_INVOKABLE QString notchPath(double width, double height, double top, double bottom) const;
    Q_INVOKABLE QString progressNotchPath(
        int style, double collapsedHeight, double expandedHeight, double width, double height) const;
};

} // namespace orvi
