/*
 * Declares the QML element that gathers one view's music visuals from a MusicModel. The view
 * writes music, points and scale. The object holds the latest cover rendering and exposes its
 * serial, image and tint, plus the fallback symbol, the animation flag and the track key. Every
 * property except music notifies through `changed`, so any input change makes the view read them
 * all again.
 */
#pragma once

// The music segment's published inputs for one view: the rendered cover (or the fallback symbol),
// the bar colour, whether the bars play, and the track key.

#include "app/Music/CoverRenderer.hpp"

#include "app/Music/MusicModel.hpp"
#include <QColor>
#include <QImage>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class IslandMusicVisuals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orvi::MusicModel *music READ music WRITE setMusic NOTIFY musicChanged)
    Q_PROPERTY(double points READ points WRITE setPoints NOTIFY changed)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY changed)
    Q_PROPERTY(qint64 coverSerial READ coverSerial NOTIFY changed)
    Q_PROPERTY(QImage coverImage READ coverImage NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(QString fallbackSymbol READ fallbackSymbol NOTIFY changed)
    Q_PROPERTY(bool animated READ animated NOTIFY changed)
    Q_PROPERTY(QString trackKey READ trackKey NOTIFY changed)
public:
    using QObject::QObject;

    MusicModel *music() const { return m_music.data(); }
    void setMusic(MusicModel *music);
    double points() const { return m_points; }
    void setPoints(double points);
    double scale() const { return m_scale; }
    void setScale(double scale);

    // Real serials start at 1, so 0 means no cover.
    qint64 coverSerial() const { return m_cover ? m_cover->serial : 0; }
    QImage coverImage() const { return m_cover ? m_cover->image : QImage(); }
    QColor tint() const;
    QString fallbackSymbol() const;
    bool animated() const;
    QString trackKey() const;

Q_SIGNALS:
    void musicChanged();
    void changed();

private:
    void update();

    // QPointer makes a destroyed model read as null instead of dangling.
    QPointer<MusicModel> m_music;
    // 18 points at scale 1 until the view sets its own values.
    double m_points = 18;
    double m_scale = 1;
    // Shared with the renderer's cache; holding it keeps the image alive after eviction.
    std::shared_ptr<const RenderedCover> m_cover;
};

} // namespace orvi
