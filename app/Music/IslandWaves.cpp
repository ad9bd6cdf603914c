#include "app/Music/IslandWaves.hpp"

#include "core/Visuals/CompactMusicMotion.hpp"
#include "core/Visuals/CoverRGB.hpp"

#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvi {

IslandWaves::IslandWaves(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(16, 16);
    reseed();
}

// The views' own clock: a monotonic count of seconds since the first bars were drawn.
double IslandWaves::now()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(timer.nsecsElapsed()) / 1e9;
}

void IslandWaves::reseed()
{
    m_profiles = EqualizerWaveform::profiles(
        EqualizerWaveform::seed(m_trackKey), CompactMusicMotion::compactBarCount);
}

void IslandWaves::setAnimated(bool animated)
{
    // The first value only sets where the envelope starts: rising from 0 when playing.
    if (!m_animatedSeen) {
        m_animatedSeen = true;
        m_animated = animated;
        m_envelope = EqualizerEnvelope(0, animated, now());
        Q_EMIT animatedChanged();
        update();
        return;
    }
    if (m_animated == animated)
        return;
    m_animated = animated;
    m_envelope.setPlaying(animated, now());
    Q_EMIT animatedChanged();
    update();
}

void IslandWaves::setTrackKey(const QString &key)
{
    if (m_trackKey == key)
        return;
    m_trackKey = key;
    reseed();
    Q_EMIT trackKeyChanged();
    update();
}

void IslandWaves::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    Q_EMIT tintChanged();
    update();
}

void IslandWaves::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
    update();
}

void IslandWaves::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    Q_EMIT liveChanged();
    update();
}

QList<QRectF> IslandWaves::bars(double height, std::optional<double> time, const EqualizerEnvelope &envelope,
    const QList<EqualizerWaveform::BarProfile> &profiles, double still)
{
    const double level = time ? std::clamp(envelope.level(*time), 0.0, 1.0) : 0.0;
    QList<QRectF> out;
    for (int i = 0; i < profiles.size(); ++i) {
        const double f = time ? EqualizerWaveform::fraction(profiles[i], *time, level) : still;
        const double h = std::max(height * f, 2.0);
        out.append(QRectF(barPitch * i, (height - h) / 2, barWidth, h));
    }
    return out;
}

QList<QRectF> IslandWaves::currentBars() const
{
    const double still
        = m_reduceMotion && m_animated ? CompactMusicMotion::reducedMotionFraction : stillFraction;
    return bars(
        height(), m_live ? std::optional<double>(now()) : std::nullopt, m_envelope, m_profiles, still);
}

void IslandWaves::paint(QPainter *painter)
{
    const CoverRGB base(m_tint.redF(), m_tint.greenF(), m_tint.blueF());
    const CoverRGB light = base.mixed(CoverRGB::white(), lightMix);
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setColorAt(0, QColor::fromRgbF(float(base.red), float(base.green), float(base.blue)));
    gradient.setColorAt(1, QColor::fromRgbF(float(light.red), float(light.green), float(light.blue)));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    for (const QRectF &bar : currentBars())
        painter->drawRoundedRect(bar, 1, 1);
}

} // namespace orvi
