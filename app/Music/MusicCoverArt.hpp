#pragma once

// The cover of the music model's featured track: the player's own bytes, Música's artwork by
// script, or the web chain for Spotify (with a memory of recent covers), decoded off the main
// thread, then the tint sampled from it; and what the report says about the last lookup.

#include "app/Music/MusicModel.hpp"

#include <QObject>

namespace orvi {

class MusicCoverArt final : public QObject {
    Q_OBJECT
public:
    // Writes the cover and its tint into `model`, which owns it.
    explicit MusicCoverArt(MusicModel &model);
    ~MusicCoverArt() override;

    void updateArtworkForCurrentTrack();
    void clearArtwork(const ArtworkStatus &status);
    // Forgets the current key, so that the track's cover is looked up again.
    void forgetKeys();
    // Forgets the cover and its key, as a stopped model does.
    void stop();

    const ArtworkStatus &status() const { return m_artworkStatus; }
    const std::optional<QString> &sourceLabel() const { return m_artworkSourceLabel; }
    const std::optional<QString> &urlText() const { return m_artworkURLText; }
    const QList<ArtworkAttempt> &attempts() const { return m_artworkAttempts; }
    std::optional<ArtworkSource> usedSource() const { return m_artworkUsedSource; }
    const std::optional<QString> &finalReason() const { return m_artworkFinalReason; }

private:
    void showLocalArtwork(const QByteArray &data, const QString &label);
    void loadAppleMusicArtwork();
    void startArtworkChain(const QString &artworkKey, const QString &trackKey);
    void finishArtworkChain(const QString &artworkKey, const QString &trackKey,
        const ArtworkResolution &resolution, const QImage &image);
    void decodeArtwork(const QByteArray &data, std::function<void(const QImage &)> then);
    // Every cover assignment: the image, then its tint.
    void assignArtwork(const QImage &image);
    void updateArtworkTint();
    void setArtworkStatus(const ArtworkStatus &status);

    MusicModel &m_model;
    ArtworkStatus m_artworkStatus;
    WorkItem m_artworkTintClear;
    std::optional<QString> m_artworkSourceLabel;
    std::optional<QString> m_artworkURLText;
    std::optional<QString> m_artworkKey;
    std::optional<QString> m_artworkTrackKey;
    QList<ArtworkAttempt> m_artworkAttempts;
    std::optional<ArtworkSource> m_artworkUsedSource;
    std::optional<QString> m_artworkFinalReason;
    QHash<QString, QUrl> m_resolvedArtworkURLs;
    ArtworkRequest m_artworkTask;
    // Web covers by image key, oldest first.
    QList<std::pair<QString, QImage>> m_artworkMemory;
    // Decodes of local bytes started before the latest artwork key are dropped.
    quint64 m_artworkGeneration = 0;
};

} // namespace orvi
