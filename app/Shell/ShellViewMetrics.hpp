#pragma once

// The shell's layout and surface rules as the panel's views ask for them: radii, insets, the tab
// bar's width, opacity, the resolved surface rendering, the cover tint's rules and the outlines.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ShellViewMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    inline static constexpr double capsuleInset = 2;
    inline static constexpr double tabBarReserved = 34;
    inline static constexpr double tabBarMinimum = 60;

    using QObject::QObject;

    // {top, bottom} of the outline for a style ("notch" or "pill").
    Q_INVOKABLE QVariantMap radii(const QString &style, bool expanded) const;
    // {side, leading, trailing} of the open content for an open top radius.
    Q_INVOKABLE QVariantMap stripInsets(double topRadius) const;
    Q_INVOKABLE double tabBarWidth(double expandedWidth, double leading, double trailing) const;
    Q_INVOKABLE double effectiveOpacity(double preference, const QString &style, bool expanded) const;
    Q_INVOKABLE double solidTopBand(double notchHeight, double fade) const;
    // "material" or "solid" (never glass here); follows reduce transparency.
    Q_INVOKABLE QString rendering(const QString &surface, const QString &closedSurface, bool expanded) const;
    // "Atalho Ctrl+1" … "Atalho Ctrl+9", empty from the tenth tab on.
    Q_INVOKABLE QString shortcutHint(int index) const;

    // A segment's width in the island (the pill is sized with the same numbers), and the music
    // segment's inner spacing.
    Q_INVOKABLE double segmentWidth(const QString &segment, bool withTolpa) const;
    Q_INVOKABLE double musicSpacing(bool withTolpa) const;

    // The cover tint: shown, its identity, the pill's two colours.
    Q_INVOKABLE bool coverTintActive(bool optionEnabled, bool hasColor, const QString &surface) const;
    // "sem-tinta" without a colour.
    Q_INVOKABLE QString tintKey(bool hasColor, const QColor &tint) const;
    Q_INVOKABLE QVariantList pillGradient(const QColor &tint) const;
    Q_INVOKABLE int crossfadeMs(bool reduceMotion) const;

    // SVG path data of the outlines for a rectangle at the origin, y downward.
    Q_INVOKABLE QString capsulePath(double width, double height, double expandedRadius) const;
    Q_INVOKABLE double capsuleRadius(double width, double height, double expandedRadius) const;
    Q_INVOKABLE QString notchPath(double width, double height, double top, double bottom) const;
    Q_INVOKABLE QString progressNotchPath(const QString &style, double collapsedHeight, double expandedHeight,
        double width, double height) const;
};

} // namespace orvi
