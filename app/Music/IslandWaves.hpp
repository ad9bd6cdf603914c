#pragma once

// The island's five equalizer bars: still when paused or hidden, dancing to the track's own
// waveform while music plays, easing up and down through the envelope. Each bar is an item made
// from `bar` that this item moves and sizes, so a frame changes five scene-graph nodes instead of
// repainting a picture; frames come at most 60 times a second, and only while the bars are live
// and shown.

#include "core/Visuals/EqualizerEnvelope.hpp"
#include "core/Visuals/EqualizerWaveform.hpp"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace orvi {

class IslandWaves : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    Q_PROPERTY(QString trackKey READ trackKey WRITE setTrackKey NOTIFY trackKeyChanged)
    // The bars' colour at their foot, and the lighter one at their top.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(QColor lightTint READ lightTint NOTIFY tintChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Moving with the clock (true) or standing as a still picture.
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    // What one bar is drawn with; the waves set its geometry.
    Q_PROPERTY(QQmlComponent *bar READ bar WRITE setBar NOTIFY barChanged)
    // True while frames are being produced: live and shown.
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)
public:
    inline static constexpr double barWidth = 2;
    inline static constexpr double barPitch = 3.5;
    inline static constexpr double stillFraction = 0.18;
    inline static constexpr double lightMix = 0.22;
    inline static constexpr double framesPerSecond = 60;

    explicit IslandWaves(QQuickItem *parent = nullptr);
    ~IslandWaves() override;

    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    QString trackKey() const { return m_trackKey; }
    void setTrackKey(const QString &key);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    QColor lightTint() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool live() const { return m_live; }
    void setLive(bool live);
    QQmlComponent *bar() const { return m_bar; }
    void setBar(QQmlComponent *bar);
    bool ticking() const;

    // The bars in a canvas `height` high; `time` none draws the still picture.
    static QList<QRectF> bars(double height, std::optional<double> time, const EqualizerEnvelope &envelope,
        const QList<EqualizerWaveform::BarProfile> &profiles, double still);
    // The frame a moment falls in, counted from `start` at 60 a second; a moment half a frame
    // early or late still counts for its frame, so a display's jitter drops none.
    static qint64 frameIndex(double start, double now);
    // The items the bars are drawn with, in order.
    QList<QQuickItem *> barItems() const;

Q_SIGNALS:
    void animatedChanged();
    void trackKeyChanged();
    void tintChanged();
    void reduceMotionChanged();
    void liveChanged();
    void barChanged();
    void tickingChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    class Ticker;

    static double now();
    void reseed();
    void makeBars();
    void updateTicking();
    void tick();
    void placeBars();

    bool m_animated = false;
    bool m_animatedSeen = false;
    QString m_trackKey;
    QColor m_tint = Qt::white;
    bool m_reduceMotion = false;
    bool m_live = false;
    QPointer<QQmlComponent> m_bar;
    QList<QPointer<QQuickItem>> m_barItems;
    EqualizerEnvelope m_envelope;
    QList<EqualizerWaveform::BarProfile> m_profiles;
    std::unique_ptr<Ticker> m_ticker;
    double m_tickStart = 0;
    qint64 m_lastFrame = -1;
};

} // namespace orvi
