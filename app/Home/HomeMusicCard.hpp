#pragma once

// The Home tab's music card as its view reads it: what the music model features (cover box, title,
// artist, play state) and which transport buttons work. The buttons act on the featured source
// through the commands the Music tab uses: the three player commands for Spotify and Música, the
// play/pause toggle of the system feed when it can toggle; a button with no such command is off.

#include "app/Music/MusicModel.hpp"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class HomeMusicCard final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HomeMusicCard belongs to the Home tab")
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString artist READ artist NOTIFY changed)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    Q_PROPERTY(double coverWidth READ coverWidth NOTIFY changed)
    Q_PROPERTY(double coverHeight READ coverHeight NOTIFY changed)
    Q_PROPERTY(double tileHue READ tileHue NOTIFY changed)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed)
    Q_PROPERTY(bool canPlayPause READ canPlayPause NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
public:
    static inline const QString nothingPlaying = QStringLiteral("Nada tocando");
    // The seed of the tile drawn without a track.
    static inline const QString emptySeed = QStringLiteral("orvi");

    // The music model must outlive the card.
    explicit HomeMusicCard(MusicModel &music, QObject *parent = nullptr);

    bool hasTrack() const { return m_hasTrack; }
    QString title() const { return m_title; }
    QString artist() const { return m_artist; }
    bool isPlaying() const { return m_isPlaying; }
    bool hasArtwork() const { return !m_artwork.isNull(); }
    QImage artwork() const { return m_artwork; }
    double coverWidth() const { return m_coverWidth; }
    double coverHeight() const { return m_coverHeight; }
    double tileHue() const { return m_tileHue; }
    bool canPrevious() const { return m_canPlayers; }
    bool canPlayPause() const { return m_canPlayers || m_systemSourceID.has_value(); }
    bool canNext() const { return m_canPlayers; }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    // A click on the card outside its buttons.
    Q_INVOKABLE void openMusicTab();

    // Set by the Home module: selects the Music tab.
    std::function<void()> onOpenMusicTab;

Q_SIGNALS:
    void changed();

private:
    void update();

    MusicModel &m_music;
    bool m_hasTrack = false;
    QString m_title;
    QString m_artist;
    bool m_isPlaying = false;
    QImage m_artwork;
    double m_coverWidth = 0;
    double m_coverHeight = 0;
    double m_tileHue = 0;
    bool m_canPlayers = false;
    // The featured system source, when it can toggle playback.
    std::optional<QString> m_systemSourceID;
};

} // namespace orvi
