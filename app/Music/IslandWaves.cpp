/*
 * Drives the island's equalizer bars as child items of one QQuickItem. After completion, makeBars
 * creates one item per compact bar from the bar component. placeBars sets their positions and
 * sizes from the envelope, the track-seeded waveform profiles and the current time. A private
 * endless animation calls tick on each animation frame, and tick places bars only when a new
 * 60-per-second frame index starts. Ticking runs only while the item is live, visible and
 * complete, and setters place the bars again so the picture follows each change.
 */
#include "app/Music/IslandWaves.hpp"

#include "core/Visuals/CompactMusicMotion.hpp"
#include "core/Visuals/CoverRGB.hpp"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlInfo>

#include <cmath>

namespace orvi {

// Driven by the animation clock, which follows the display where it can: one call per tick.
class IslandWaves::Ticker final : public QAbstractAnimation {
public:
    explicit Ticker(IslandWaves &waves)
        : m_waves(waves)
    {
    }
    // A duration of -1 keeps the animation running until it is stopped.
    int duration() const override { return -1; }

protected:
    // The animation's own time is ignored; frames are measured with now() instead.
    void updateCurrentTime(int) override { m_waves.tick(); }

private:
    IslandWaves &m_waves;
};

IslandWaves::IslandWaves(QQuickItem *parent)
    : QQuickItem(parent)
    , m_ticker(std::make_unique<Ticker>(*this))
{
    // 16 x 16 by default, until layout gives another size.
    setImplicitSize(16, 16);
    // Seeds profiles from the empty key, so the bars have shapes before any track key arrives.
    reseed();
    // ticking is read from the ticker's state, so its state change becomes tickingChanged.
    connect(m_ticker.get(), &QAbstractAnimation::stateChanged, this, &IslandWaves::tickingChanged);
}

IslandWaves::~IslandWaves()
{
    // The ticker stops as it goes: nothing may hear of it from an item half taken down.
    disconnect(m_ticker.get(), nullptr, this, nullptr);
}

// The views' own clock: a monotonic count of seconds since the first bars were drawn.
double IslandWaves::now()
{
    // The timer is function-static, started on first use and shared by every waves item.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(timer.nsecsElapsed()) / 1e9;
}

void IslandWaves::reseed()
{
    // The same key always gives the same profiles, so a track dances the same way each time.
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
        placeBars();
        return;
    }
    if (m_animated == animated)
        return;
    m_animated = animated;
    m_envelope.setPlaying(animated, now());
    Q_EMIT animatedChanged();
    placeBars();
}

void IslandWaves::setTrackKey(const QString &key)
{
    if (m_trackKey == key)
        return;
    m_trackKey = key;
    reseed();
    Q_EMIT trackKeyChanged();
    placeBars();
}

void IslandWaves::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    Q_EMIT tintChanged();
}

QColor IslandWaves::lightTint() const
{
    const CoverRGB light
        = CoverRGB(m_tint.redF(), m_tint.greenF(), m_tint.blueF()).mixed(CoverRGB::white(), lightMix);
    return QColor::fromRgbF(float(light.red), float(light.green), float(light.blue));
}

void IslandWaves::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
    placeBars();
}

void IslandWaves::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    Q_EMIT liveChanged();
    // Going live starts or stops the ticker, and placeBars redraws at once so the still picture
    // appears without waiting for a tick.
    updateTicking();
    placeBars();
}

void IslandWaves::setBar(QQmlComponent *bar)
{
    if (m_bar == bar)
        return;
    m_bar = bar;
    Q_EMIT barChanged();
    // Before completion, makeBars waits for componentComplete instead.
    if (isComponentComplete())
        makeBars();
}

bool IslandWaves::ticking() const
{
    return m_ticker->state() == QAbstractAnimation::Running;
}

QList<QQuickItem *> IslandWaves::barItems() const
{
    QList<QQuickItem *> items;
    for (const QPointer<QQuickItem> &item : m_barItems) {
        // Bars already destroyed elsewhere are skipped.
        if (item)
            items.append(item);
    }
    return items;
}

void IslandWaves::componentComplete()
{
    // The base call comes first so isComponentComplete is true when updateTicking checks it.
    QQuickItem::componentComplete();
    makeBars();
    updateTicking();
}

void IslandWaves::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change matters, since bar heights scale with the item's height.
    if (newGeometry.size() != oldGeometry.size())
        placeBars();
}

void IslandWaves::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Hidden bars, such as those of the island's other layout, cost nothing.
    if (change == ItemVisibleHasChanged) {
        updateTicking();
        placeBars();
    }
}

void IslandWaves::makeBars()
{
    // Old bar items are deleted so a new component replaces them instead of adding more.
    for (const QPointer<QQuickItem> &item : std::as_const(m_barItems))
        delete item.data();
    m_barItems.clear();
    if (!m_bar)
        return;
    // The component's creation context is preferred, so the bar's expressions resolve where the
    // component was written; otherwise this item's context is used.
    QQmlContext *context = m_bar->creationContext() ? m_bar->creationContext() : qmlContext(this);
    for (int i = 0; i < CompactMusicMotion::compactBarCount; ++i) {
        // beginCreate and completeCreate let the parent be set before bindings finish, so a bar
        // can refer to its parent while it is being created.
        QObject *object = m_bar->beginCreate(context);
        auto *item = qobject_cast<QQuickItem *>(object);
        // A result that isn't an item has its creation completed and is deleted, and no further
        // bars are made.
        if (!item) {
            if (object)
                m_bar->completeCreate();
            delete object;
            qmlWarning(this) << "a bar must be an Item";
            return;
        }
        item->setParent(this);
        item->setParentItem(this);
        m_bar->completeCreate();
        m_barItems.append(item);
    }
    placeBars();
}

void IslandWaves::updateTicking()
{
    const bool wanted = m_live && isVisible() && isComponentComplete();
    if (wanted == ticking())
        return;
    if (wanted) {
        // Resetting the last frame makes the first tick set a fresh phase.
        m_lastFrame = -1;
        m_ticker->start();
    } else {
        m_ticker->stop();
    }
}

qint64 IslandWaves::frameIndex(double start, double now)
{
    // At 60 frames a second, now 0.0249 gives floor(1.494 + 0.5) = 1 and now 0.0251 gives
    // floor(2.006) = 2. Frame boundaries fall halfway between ideal ticks.
    return qint64(std::floor((now - start) * framesPerSecond + 0.5));
}

void IslandWaves::tick()
{
    const double t = now();
    // The first tick sets the frames' phase, so that later ticks fall in the middle of theirs.
    if (m_lastFrame < 0)
        m_tickStart = t;
    const qint64 frame = frameIndex(m_tickStart, t);
    // Ticks from a faster display that land in the same frame are dropped, so the bars move at
    // most 60 times a second.
    if (frame == m_lastFrame)
        return;
    m_lastFrame = frame;
    placeBars();
}

void IslandWaves::placeBars()
{
    if (m_barItems.isEmpty())
        return;
    const double still
        = m_reduceMotion && m_animated ? CompactMusicMotion::reducedMotionFraction : stillFraction;
    const QList<QRectF> rects
        = bars(height(), m_live ? std::optional<double>(now()) : std::nullopt, m_envelope, m_profiles, still);
    // The loop is bounded by both lists, so a makeBars that stopped early still places the bars it
    // made.
    for (qsizetype i = 0; i < m_barItems.size() && i < rects.size(); ++i) {
        // The QPointer is null if that bar was deleted elsewhere.
        if (QQuickItem *item = m_barItems[i]) {
            item->setPosition(rects[i].topLeft());
            item->setSize(rects[i].size());
        }
    }
}

QList<QRectF> IslandWaves::bars(double height, std::optional<double> time, const EqualizerEnvelope &envelope,
    const QList<EqualizerWaveform::BarProfile> &profiles, double still)
{
    // The level is clamped to 0..1; with no time it goes unused.
    const double level = time ? std::clamp(envelope.level(*time), 0.0, 1.0) : 0.0;
    QList<QRectF> out;
    for (int i = 0; i < profiles.size(); ++i) {
        const double f = time ? EqualizerWaveform::fraction(profiles[i], *time, level) : still;
        // Bars are at least 2 high: height 16 with f 0.18 gives 2.88, while height 8 gives 1.44,
        // which becomes 2.
        const double h = std::max(height * f, 2.0);
        // With five profiles, x runs 0, 3.5, 7, 10.5 and 14, so the last 2-wide bar ends at 16,
        // the implicit width. Each bar is centred vertically.
        out.append(QRectF(barPitch * i, (height - h) / 2, barWidth, h));
    }
    return out;
}

} // namespace orvi
