/*
 * Exposes the tray's sizes from OrviSplitTray and its timings from OrviSplitMotion to QML as one
 * singleton of constant properties, with durations turned from seconds into whole milliseconds.
 */
#pragma once

// The tray's sizes and motion as its views read them, from the one place they are defined.

#include "core/Split/OrviSplitMotion.hpp"
#include "core/Split/OrviSplitTray.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

// Every property is CONSTANT and reads a member initialised from the core constants, so there is
// no change signal; a new value means changing those constants.
class SplitTrayMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double thumbWidth MEMBER m_thumbWidth CONSTANT)
    Q_PROPERTY(double thumbHeight MEMBER m_thumbHeight CONSTANT)
    Q_PROPERTY(double thumbSpacing MEMBER m_thumbSpacing CONSTANT)
    Q_PROPERTY(double thumbCornerRadius MEMBER m_thumbCornerRadius CONSTANT)
    Q_PROPERTY(double layoutCornerRadius MEMBER m_layoutCornerRadius CONSTANT)
    Q_PROPERTY(double labelGap MEMBER m_labelGap CONSTANT)
    Q_PROPERTY(double labelHeight MEMBER m_labelHeight CONSTANT)
    Q_PROPERTY(double labelFontSize MEMBER m_labelFontSize CONSTANT)
    Q_PROPERTY(double topGap MEMBER m_topGap CONSTANT)
    Q_PROPERTY(int openMs MEMBER m_openMs CONSTANT)
    Q_PROPERTY(int closeMs MEMBER m_closeMs CONSTANT)
    Q_PROPERTY(int reducedMs MEMBER m_reducedMs CONSTANT)
    Q_PROPERTY(int staggerMs MEMBER m_staggerMs CONSTANT)
    Q_PROPERTY(int hoverMs MEMBER m_hoverMs CONSTANT)
    Q_PROPERTY(double enterScale MEMBER m_enterScale CONSTANT)
    Q_PROPERTY(double thumbEnterOffset MEMBER m_thumbEnterOffset CONSTANT)
    Q_PROPERTY(double hoverScale MEMBER m_hoverScale CONSTANT)
public:
    using QObject::QObject;

private:
    // Rounds to the nearest millisecond: 0.35 s gives 350.5, truncated to 350; 0.0125 s gives 13.
    static int ms(double seconds) { return int(seconds * 1000 + 0.5); }

    double m_thumbWidth = OrviSplitTray::thumbWidth;
    double m_thumbHeight = OrviSplitTray::thumbHeight;
    double m_thumbSpacing = OrviSplitTray::thumbSpacing;
    double m_thumbCornerRadius = OrviSplitTray::thumbCornerRadius;
    double m_layoutCornerRadius = OrviSplitTray::layoutCornerRadius;
    double m_labelGap = OrviSplitTray::labelGap;
    double m_labelHeight = OrviSplitTray::labelHeight;
    double m_labelFontSize = OrviSplitTray::labelFontSize;
    double m_topGap = OrviSplitTray::topGap;
    // Each duration goes through ms, so a duration under half a millisecond reaches QML as 0.
    int m_openMs = ms(OrviSplitMotion::openResponse);
    int m_closeMs = ms(OrviSplitMotion::closeDuration);
    int m_reducedMs = ms(OrviSplitMotion::reducedFadeDuration);
    int m_staggerMs = ms(OrviSplitMotion::thumbStagger);
    int m_hoverMs = ms(OrviSplitMotion::hoverResponse);
    double m_enterScale = OrviSplitMotion::enterScale;
    double m_thumbEnterOffset = OrviSplitMotion::thumbEnterOffset;
    double m_hoverScale = OrviSplitMotion::hoverScale;
};

} // namespace orvi
