#pragma once

// The one object that knows what plays: it watches Spotify and Música (notifications, launches,
// quits, a query every 2.5 s while one runs) and the system Now Playing feed, elects the featured
// track, sends transport commands and jumps, and publishes the track, its cover and tint, the
// notices and the user's switches. Each job is a collaborator it owns (MusicPlayerWatcher,
// MusicElection, MusicTransport, MusicCoverArt, MusicLyrics); the model keeps what the views read.

#include "app/Artwork/ArtworkResolver.hpp"
#include "app/Music/MediaSourcesModel.hpp"
#include "core/Artwork/ArtworkAttempt.hpp"
#include "core/Artwork/ArtworkStatus.hpp"
#include "core/Lyrics/LyricsLookup.hpp"
#include "core/NowPlaying/MediaSourceAggregator.hpp"
#include "core/NowPlaying/NowPlayingTrack.hpp"
#include "core/NowPlaying/PlayerProbe.hpp"
#include "core/NowPlaying/SeekFilter.hpp"
#include "core/NowPlaying/SeekScript.hpp"
#include "core/System/PlatformFeatures.hpp"
#include "core/Visuals/CoverRGB.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTimeZone>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvi {

class ArtworkResolver;
class Clock;
class HttpLoader;
class MusicCoverArt;
class MusicElection;
class MusicLyrics;
class MusicPlayerWatcher;
class MusicTransport;
class Permissions;
class RecordFolder;
class SafariMediaProvider;
class Scripting;
class SystemNowPlayingSource;
class UserDefaults;
class WorkQueue;
class WorkerQueue;

// The services the engine runs on; each must outlive the model.
struct MusicPorts {
    Scripting &scripting;
    MainQueue &mainQueue;
    Clock &clock;
    Permissions &permissions;
    SystemNowPlayingSource *systemNowPlaying = nullptr; // none: no system feed
    ArtworkResolver *artworkResolver = nullptr; // none: Spotify covers are not looked up on the web
    WorkQueue *imageDecoding = nullptr; // none: cover bytes are decoded on the spot
    QString bundleID {}; // the program's own identifier; empty when it has none
    std::function<void()> activateApp {}; // brings the program to the front before a system question
    std::function<qint64(const QString &)> copyText {}; // the clipboard write of the help's copy buttons
    PlatformFeatures features {}; // without browser-tab scripting there is no tab reader
};

// What the lyrics lookup runs on; each must outlive the model.
struct MusicLyricsPorts {
    HttpLoader &http;
    RecordFolder *cacheFolder = nullptr; // none: no disk cache
    std::function<double()> jitter = {}; // the retry waits' random share; none: uniform 0…0.3
    // Where answers are decoded and matched and the disk cache used; none: on the main thread.
    WorkerQueue *work = nullptr;
};

class MusicModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MusicModel is made by the music module")
    Q_MOC_INCLUDE("app/MediaSources/SafariMediaProvider.hpp")
    Q_PROPERTY(orvi::MediaSourcesModel *sources READ sources CONSTANT)
    Q_PROPERTY(orvi::SafariMediaProvider *safari READ safari CONSTANT)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged)
    Q_PROPERTY(QString trackTitle READ trackTitle NOTIFY trackChanged)
    Q_PROPERTY(QString trackArtist READ trackArtist NOTIFY trackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY trackChanged)
    Q_PROPERTY(bool canControl READ canControl NOTIFY trackChanged)
    Q_PROPERTY(QString feedSource READ feedSourceText NOTIFY feedSourceChanged)
    Q_PROPERTY(QString statusMessage READ statusMessageText NOTIFY statusMessageChanged)
    Q_PROPERTY(QString seekNotice READ seekNoticeText NOTIFY seekNoticeChanged)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY artworkChanged)
    Q_PROPERTY(QColor artworkTint READ artworkTintColor NOTIFY artworkTintChanged)
    Q_PROPERTY(bool hasArtworkTint READ hasArtworkTint NOTIFY artworkTintChanged)
    Q_PROPERTY(bool coverTintPanelEnabled READ coverTintPanelEnabled WRITE setCoverTintPanelEnabled NOTIFY
            coverTintPanelEnabledChanged)
    Q_PROPERTY(bool coverTintPillEnabled READ coverTintPillEnabled WRITE setCoverTintPillEnabled NOTIFY
            coverTintPillEnabledChanged)
    Q_PROPERTY(bool artworkDownloadEnabled READ artworkDownloadEnabled WRITE setArtworkDownloadEnabled NOTIFY
            artworkDownloadEnabledChanged)
    Q_PROPERTY(bool lyricsEnabled READ lyricsEnabled WRITE setLyricsEnabled NOTIFY lyricsEnabledChanged)
    Q_PROPERTY(orvi::MusicModel::LyricsState lyricsState READ lyricsState NOTIFY lyricsChanged)
    Q_PROPERTY(QString lyricsText READ lyricsText NOTIFY lyricsChanged)
    Q_PROPERTY(int lyricsOffsetMs READ lyricsOffsetMs NOTIFY lyricsOffsetMsChanged)
public:
    static constexpr QStringView artworkDownloadKey = u"orvi.music.artworkDownloadEnabled";
    static inline const QString spotifyID = QStringLiteral("com.spotify.client");
    static inline const QString musicID = QStringLiteral("com.apple.Music");
    static inline const QStringList watchedPlayers {spotifyID, musicID};
    static constexpr double pollInterval = 2.5;
    static constexpr double launchRereadDelay = 1.5;
    static constexpr double commandRereadDelay = 0.4;
    static constexpr double seekRereadDelays[] = {0.6, 1.6};

    enum class Transport { previousTrack, playPause, nextTrack };
    Q_ENUM(Transport)
    // What the lyrics area shows: lines against the clock, plain text, a failure's message, or a
    // state without text.
    enum class LyricsState { off, waiting, loading, synced, plain, instrumental, notFound, failed };
    Q_ENUM(LyricsState)

    // Published state only: nothing is watched (views under test).
    explicit MusicModel(UserDefaults &defaults, QObject *parent = nullptr);
    // Watches the players through `ports` once started; without ports, as above.
    MusicModel(UserDefaults &defaults, std::optional<MusicPorts> ports, QObject *parent = nullptr);
    ~MusicModel() override;

    void start();
    void stop();
    bool isActive() const { return m_active; }

    MediaSourcesModel *sources() const { return m_sources; }
    // The browser-tab reader; none without ports.
    SafariMediaProvider *safari() const { return m_safari; }
    const std::optional<NowPlayingTrack> &track() const { return m_track; }
    const std::optional<QString> &feedSource() const { return m_feedSource; }
    const std::optional<QString> &statusMessage() const { return m_statusMessage; }
    const std::optional<QString> &seekNotice() const { return m_seekNotice; }
    const std::optional<SeekRecord> &lastSeek() const;
    const SeekFilter &seekFilter() const;
    const QHash<QString, NowPlayingTrack> &playerTracks() const;
    const QImage &artwork() const { return m_artwork; } // null without a cover
    const std::optional<CoverRGB> &artworkTint() const { return m_artworkTint; }
    bool coverTintPanelEnabled() const { return m_coverTintPanelEnabled; }
    bool coverTintPillEnabled() const { return m_coverTintPillEnabled; }
    bool artworkDownloadEnabled() const { return m_artworkDownloadEnabled; }

    bool hasTrack() const { return m_track.has_value(); }
    QString trackTitle() const { return m_track ? m_track->title : QString(); }
    QString trackArtist() const { return m_track ? m_track->artist : QString(); }
    bool isPlaying() const { return m_track && m_track->isPlaying; }
    QString feedSourceText() const { return m_feedSource.value_or(QString()); }
    QString statusMessageText() const { return m_statusMessage.value_or(QString()); }
    QString seekNoticeText() const { return m_seekNotice.value_or(QString()); }
    bool hasArtwork() const { return !m_artwork.isNull(); }
    bool hasArtworkTint() const { return m_artworkTint.has_value(); }
    // The tint as an opaque sRGB colour; invalid when there is none.
    QColor artworkTintColor() const;

    // Probes, their default for a player never seen, and the views' player list.
    PlayerProbe probe(const QString &bundleID) const;
    QList<PlayerStatus> playerStatuses() const;
    QList<PlayerStatus> playersLackingPermission() const;

    // The players' and the system feed's own sources, without the feed's copies of the players.
    QList<MediaSource> playerSources() const;
    // Rebuilds the source list and publishes the track of the first player or system source.
    void reselectFeatured();
    // Takes the system feed's current state in place of its previous one.
    void syncSystemTrack();
    std::optional<MediaSource> featuredSystemSource() const;
    std::optional<QString> systemNowPlayingNotice() const;
    // Failed play and pause sends of the system feed for its current application; 0 without a feed.
    int systemSendFailures() const;
    bool canControl() const;

    // A transport word ("play", "pause", "playpause", "next track", "previous track") to the
    // featured player, or to the given one.
    void control(const QString &command);
    void control(const QString &command, const QString &bundleID);
    Q_INVOKABLE void transport(orvi::MusicModel::Transport command);
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void requestAutomation(const QString &bundleID);
    void sendSystemPlayPause();

    void queryPlayer(const QString &bundleID);
    void refreshRunningState();
    void updatePollTimer();
    bool isPolling() const;

    // Written by the views' tests and the cover pipeline.
    void setTrack(const std::optional<NowPlayingTrack> &track);
    void setArtwork(const QImage &artwork);
    void setArtworkTint(const std::optional<CoverRGB> &tint);

    void setCoverTintPanelEnabled(bool on);
    void setCoverTintPillEnabled(bool on);
    // Stores the switch and forgets the current cover, so that it is looked up again.
    void setArtworkDownloadEnabled(bool on);

    // The cover of the featured track: the player's own bytes, Música's artwork by script, or the
    // web chain for Spotify; nothing when the artwork key has not changed.
    void updateArtworkForCurrentTrack();
    void clearArtwork(const ArtworkStatus &status);
    const ArtworkStatus &artworkStatus() const;
    QSize artworkSize() const { return m_artwork.size(); }
    const std::optional<QString> &artworkSourceLabel() const;
    const std::optional<QString> &artworkURLText() const;
    const QList<ArtworkAttempt> &artworkAttempts() const;
    std::optional<ArtworkSource> artworkUsedSource() const;
    const std::optional<QString> &artworkFinalReason() const;
    static constexpr int artworkMemoryLimit = 12;
    static constexpr int resolvedURLsLimit = 40;
    static constexpr double tintClearDelay = 3;

    // The state of the engine in one Portuguese text for the diagnostic report; `timeZone` formats
    // the times of day.
    QString summary(const QTimeZone &timeZone) const;

    // Builds the lyrics client and service over these ports (needs the model's own ports); until
    // then lyrics stay off.
    void setUpLyrics(const MusicLyricsPorts &ports);
    bool lyricsEnabled() const;
    LyricsState lyricsState() const;
    // The plain lyrics, or the failure's message; empty otherwise.
    QString lyricsText() const;
    // The timed lines while the state is synced.
    const LyricsDocument &lyricsDocument() const;
    int lyricsOffsetMs() const;
    // The last lookup that completed for a task still current.
    const std::optional<LyricsLookupResult> &lastLyricsLookup() const;
    // Stores the switch and looks up (or stops looking up) the current track's lyrics.
    void setLyricsEnabled(bool on);
    // Snapped to half seconds within ±10 s; stored when it changes.
    Q_INVOKABLE void setLyricsOffset(int milliseconds);
    // Looks the current track up again, ignoring every cache.
    Q_INVOKABLE void retryLyrics();

Q_SIGNALS:
    void trackChanged();
    void feedSourceChanged();
    void statusMessageChanged();
    void seekNoticeChanged();
    void probesChanged();
    void artworkChanged();
    void artworkTintChanged();
    void coverTintPanelEnabledChanged();
    void coverTintPillEnabledChanged();
    void artworkDownloadEnabledChanged();
    void artworkStatusChanged();
    void lyricsEnabledChanged();
    void lyricsChanged();
    void lyricsOffsetMsChanged();
    // The system feed's notice may read differently.
    void systemNoticeChanged();

private:
    friend class MusicCoverArt;
    friend class MusicElection;
    friend class MusicLyrics;
    friend class MusicPlayerWatcher;
    friend class MusicTransport;

    void setFeedSource(const std::optional<QString> &label);
    void setStatusMessage(const std::optional<QString> &message);
    void setSeekNotice(const std::optional<QString> &notice);
    QDateTime now() const;

    UserDefaults &m_defaults;
    std::optional<MusicPorts> m_ports;
    MediaSourcesModel *m_sources;
    SafariMediaProvider *m_safari = nullptr;
    std::optional<NowPlayingTrack> m_track;
    std::optional<QString> m_feedSource;
    std::optional<QString> m_statusMessage;
    std::optional<QString> m_seekNotice;
    bool m_active = false;
    QImage m_artwork;
    std::optional<CoverRGB> m_artworkTint;
    bool m_coverTintPanelEnabled = true;
    bool m_coverTintPillEnabled = true;
    bool m_artworkDownloadEnabled = true;
    // The collaborators, each one part of the engine; declared last, they go first.
    std::unique_ptr<MusicElection> m_election;
    std::unique_ptr<MusicPlayerWatcher> m_players;
    std::unique_ptr<MusicTransport> m_transport;
    std::unique_ptr<MusicCoverArt> m_coverArt;
    std::unique_ptr<MusicLyrics> m_lyrics;
};

} // namespace orvi
