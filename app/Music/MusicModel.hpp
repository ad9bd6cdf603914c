#pragma once

// The music module's now-playing model: what plays, its cover and the cover's tint, and the user's
// switches for the tint and the artwork download. The engine that fills it comes later; for now
// it holds the published state and keeps the switches in the user defaults.

#include "app/Music/MediaSourcesModel.hpp"
#include "core/NowPlaying/NowPlayingTrack.hpp"
#include "core/Visuals/CoverRGB.hpp"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class UserDefaults;

class MusicModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MusicModel is made by the music module")
    Q_PROPERTY(orvi::MediaSourcesModel *sources READ sources CONSTANT)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged)
    Q_PROPERTY(QString trackTitle READ trackTitle NOTIFY trackChanged)
    Q_PROPERTY(QString trackArtist READ trackArtist NOTIFY trackChanged)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY artworkChanged)
    Q_PROPERTY(QColor artworkTint READ artworkTintColor NOTIFY artworkTintChanged)
    Q_PROPERTY(bool hasArtworkTint READ hasArtworkTint NOTIFY artworkTintChanged)
    Q_PROPERTY(bool coverTintPanelEnabled READ coverTintPanelEnabled WRITE setCoverTintPanelEnabled NOTIFY
            coverTintPanelEnabledChanged)
    Q_PROPERTY(bool coverTintPillEnabled READ coverTintPillEnabled WRITE setCoverTintPillEnabled NOTIFY
            coverTintPillEnabledChanged)
    Q_PROPERTY(bool artworkDownloadEnabled READ artworkDownloadEnabled WRITE setArtworkDownloadEnabled NOTIFY
            artworkDownloadEnabledChanged)
public:
    static constexpr QStringView artworkDownloadKey = u"orvi.music.artworkDownloadEnabled";

    // Reads the switches from `defaults`, which must outlive the model.
    explicit MusicModel(UserDefaults &defaults, QObject *parent = nullptr);

    // The media-source list, owned for the model's whole life.
    MediaSourcesModel *sources() const { return m_sources; }
    const std::optional<NowPlayingTrack> &track() const { return m_track; }
    const QImage &artwork() const { return m_artwork; } // null without a cover
    const std::optional<CoverRGB> &artworkTint() const { return m_artworkTint; }
    bool coverTintPanelEnabled() const { return m_coverTintPanelEnabled; }
    bool coverTintPillEnabled() const { return m_coverTintPillEnabled; }
    bool artworkDownloadEnabled() const { return m_artworkDownloadEnabled; }

    bool hasTrack() const { return m_track.has_value(); }
    QString trackTitle() const { return m_track ? m_track->title : QString(); }
    QString trackArtist() const { return m_track ? m_track->artist : QString(); }
    bool hasArtwork() const { return !m_artwork.isNull(); }
    bool hasArtworkTint() const { return m_artworkTint.has_value(); }
    // The tint as an opaque sRGB colour; invalid when there is none.
    QColor artworkTintColor() const;

    // Written by the engine.
    void setTrack(const std::optional<NowPlayingTrack> &track);
    void setArtwork(const QImage &artwork);
    void setArtworkTint(const std::optional<CoverRGB> &tint);

    void setCoverTintPanelEnabled(bool on);
    void setCoverTintPillEnabled(bool on);
    // Stores the switch and forgets the current cover, so that it is looked up again.
    void setArtworkDownloadEnabled(bool on);

Q_SIGNALS:
    void trackChanged();
    void artworkChanged();
    void artworkTintChanged();
    void coverTintPanelEnabledChanged();
    void coverTintPillEnabledChanged();
    void artworkDownloadEnabledChanged();

private:
    UserDefaults &m_defaults;
    MediaSourcesModel *m_sources;
    std::optional<NowPlayingTrack> m_track;
    QImage m_artwork;
    std::optional<CoverRGB> m_artworkTint;
    bool m_coverTintPanelEnabled = true;
    bool m_coverTintPillEnabled = true;
    bool m_artworkDownloadEnabled = true;
};

} // namespace orvi
