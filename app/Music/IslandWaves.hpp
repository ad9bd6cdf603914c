#pragma once

// The island's five equalizer bars: still when paused or hidden, dancing to the track's own
// waveform while music plays, easing up and down through the envelope.

#include "core/Visuals/EqualizerEnvelope.hpp"
#include "core/Visuals/EqualizerWaveform.hpp"

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class IslandWaves : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    Q_PROPERTY(QString trackKey READ trackKey WRITE setTrackKey NOTIFY trackKeyChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Drawn from the clock (true) or as a still picture.
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
public:
    inline static constexpr double barWidth = 2;
    inline static constexpr double barPitch = 3.5;
    inline static constexpr double stillFraction = 0.18;
    inline static constexpr double lightMix = 0.22;

    explicit IslandWaves(QQuickItem *parent = nullptr);

    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    QString trackKey() const { return m_trackKey; }
    void setTrackKey(const QString &key);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool live() const { return m_live; }
    void setLive(bool live);

    // The bars in a canvas `height` high; `time` none draws the still picture.
    static QList<QRectF> bars(double height, std::optional<double> time, const EqualizerEnvelope &envelope,
        const QList<EqualizerWaveform::BarProfile> &profiles, double still);
    // The bars as they would be drawn now.
    Q_INVOKABLE QList<QRectF> currentBars() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void animatedChanged();
    void trackKeyChanged();
    void tintChanged();
    void reduceMotionChanged();
    void liveChanged();

private:
    static double now();
    void reseed();

    bool m_animated = false;
    bool m_animatedSeen = false;
    QString m_trackKey;
    QColor m_tint = Qt::white;
    bool m_reduceMotion = false;
    bool m_live = false;
    EqualizerEnvelope m_envelope;
    QList<EqualizerWaveform::BarProfile> m_profiles;
};

} // namespace orvi
