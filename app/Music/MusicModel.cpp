/*
 * Central music model: owns the source list, the optional Safari provider and five helpers
 * (election, player watcher, transport, cover art, lyrics), each built with a reference to this
 * model, and forwards most public calls to them. It holds the published state (track, feed label,
 * status message, seek notice, artwork, tint and switches), and its setters emit a change signal
 * only on a real change; the helpers write through these setters. The constructor that takes ports
 * wires the platform pieces, start() and stop() turn watching on and off, and stop() also clears
 * the election, track, cover and lyrics. summary() joins a diagnostics line from every part.
 */
#include "app/Music/MusicModel.hpp"

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "app/Music/MusicCoverArt.hpp"
#include "app/Music/MusicElection.hpp"
#include "app/Music/MusicLyrics.hpp"
#include "app/Music/MusicPlayerNames.hpp"
#include "app/Music/MusicPlayerWatcher.hpp"
#include "app/Music/MusicTransport.hpp"
#include "core/Artwork/ArtworkChainText.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/NowPlaying/PlayerDiagnostics.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Visuals/CoverTint.hpp"
#include "platform/Clock.hpp"
#include "platform/Permissions.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// On when the key was never written or holds something other than a Bool.
bool storedSwitch(const UserDefaults &defaults, QStringView key)
{
    // A stored string such as "false" is not a Bool, so it reads as on.
    const QVariant v = defaults.value(key.toString());
    return v.typeId() == QMetaType::Bool ? v.toBool() : true;
}

} // namespace

MusicModel::MusicModel(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_sources(new MediaSourcesModel(this))
    , m_coverTintPanelEnabled(CoverTint::panelEnabled(defaults))
    , m_coverTintPillEnabled(CoverTint::pillEnabled(defaults))
    , m_artworkDownloadEnabled(storedSwitch(defaults, artworkDownloadKey))
    , m_election(std::make_unique<MusicElection>(*this))
    , m_players(std::make_unique<MusicPlayerWatcher>(*this))
    , m_transport(std::make_unique<MusicTransport>(*this))
    , m_coverArt(std::make_unique<MusicCoverArt>(*this))
    , m_lyrics(std::make_unique<MusicLyrics>(*this, defaults))
{
    // Without a clock: a model built only this way has no ports, so start() returns early.
    m_sources->attach(this, nullptr);
}

MusicModel::MusicModel(UserDefaults &defaults, std::optional<MusicPorts> ports, QObject *parent)
    : MusicModel(defaults, parent)
{
    // Without ports the model stays as the base constructor left it.
    if (!ports)
        return;
    m_ports.emplace(*ports);
    // The Safari provider exists only when the platform supports browser-tab scripting; m_safari
    // stays null otherwise and every use checks it.
    if (ports->features.browserTabScripting) {
        m_safari = new SafariMediaProvider(defaults, ports->scripting, ports->mainQueue, ports->clock,
            ports->bundleID, ports->activateApp, this);
        m_safari->setSystemActions(
            [&permissions = ports->permissions] { permissions.openPrivacyPane(u"Privacy_Automation"_s); },
            ports->copyText);
        m_sources->setSafari(m_safari);
    }
    m_sources->attach(this, &ports->clock);
    if (ports->systemNowPlaying) {
        // The feed callbacks check the QPointer, so a call after this model is gone does nothing.
        ports->systemNowPlaying->onChange = [self = QPointer(this)] {
            if (self)
                self->syncSystemTrack();
        };
        ports->systemNowPlaying->onNoticeChange = [self = QPointer(this)] {
            if (self)
                Q_EMIT self->systemNoticeChanged();
        };
    }
}

MusicModel::~MusicModel()
{
    // Clearing the callbacks leaves the feed with none that point at this model once it is
    // destroyed.
    if (m_ports && m_ports->systemNowPlaying) {
        m_ports->systemNowPlaying->onChange = nullptr;
        m_ports->systemNowPlaying->onNoticeChange = nullptr;
    }
}

QDateTime MusicModel::now() const
{
    // Without ports the system UTC clock is used.
    return m_ports ? m_ports->clock.now() : QDateTime::currentDateTimeUtc();
}

void MusicModel::start()
{
    // Needs ports; a second call while active does nothing.
    if (m_active || !m_ports)
        return;
    m_active = true;
    m_players->start();
    if (m_ports->systemNowPlaying)
        m_ports->systemNowPlaying->start();
    if (m_safari)
        m_safari->start();
    // Brings the lyrics out of off or waiting for whatever track is current.
    m_lyrics->updateForCurrentTrack();
}

void MusicModel::stop()
{
    // m_active is set only by start(), which requires ports, so m_ports is present below.
    if (!m_active)
        return;
    m_active = false;
    m_players->stop();
    if (m_ports->systemNowPlaying)
        m_ports->systemNowPlaying->stop();
    if (m_safari)
        m_safari->stop();
    // The election is cleared before the list is rebuilt, and the track, feed label and status are
    // cleared directly, because clear() does not reselect.
    m_election->clear();
    m_sources->rebuild();
    setTrack(std::nullopt);
    setFeedSource(std::nullopt);
    setStatusMessage(std::nullopt);
    m_coverArt->stop();
    m_lyrics->stop();
    OrviLog::shared().log(MusicPlayerNames::logCategory, u"módulo desligado"_s);
}

// The players.

PlayerProbe MusicModel::probe(const QString &bundleID) const
{
    return m_players->probe(bundleID);
}

QList<PlayerStatus> MusicModel::playerStatuses() const
{
    return m_players->playerStatuses();
}

QList<PlayerStatus> MusicModel::playersLackingPermission() const
{
    return m_players->playersLackingPermission();
}

void MusicModel::queryPlayer(const QString &bundleID)
{
    m_players->queryPlayer(bundleID);
}

void MusicModel::refreshRunningState()
{
    m_players->refreshRunningState();
}

void MusicModel::updatePollTimer()
{
    m_players->updatePollTimer();
}

bool MusicModel::isPolling() const
{
    return m_players->isPolling();
}

void MusicModel::requestAutomation(const QString &bundleID)
{
    m_players->requestAutomation(bundleID);
}

// The featured track and transport.

QList<MediaSource> MusicModel::playerSources() const
{
    return m_election->playerSources();
}

void MusicModel::reselectFeatured()
{
    m_election->reselectFeatured();
}

void MusicModel::syncSystemTrack()
{
    m_election->syncSystemTrack();
}

std::optional<MediaSource> MusicModel::featuredSystemSource() const
{
    return m_election->featuredSystemSource();
}

const QHash<QString, NowPlayingTrack> &MusicModel::playerTracks() const
{
    return m_election->playerTracks();
}

std::optional<QString> MusicModel::systemNowPlayingNotice() const
{
    if (!m_ports || !m_ports->systemNowPlaying)
        return std::nullopt;
    return m_ports->systemNowPlaying->notice(m_safari && m_safari->seesPlaying());
}

int MusicModel::systemSendFailures() const
{
    return m_ports && m_ports->systemNowPlaying ? m_ports->systemNowPlaying->sendFailures() : 0;
}

bool MusicModel::canControl() const
{
    // Only tracks from Spotify or Música can be controlled; a track with no source cannot.
    return m_track && m_track->sourceBundleID
        && (*m_track->sourceBundleID == spotifyID || *m_track->sourceBundleID == musicID);
}

void MusicModel::sendSystemPlayPause()
{
    if (m_ports && m_ports->systemNowPlaying)
        m_ports->systemNowPlaying->sendPlayPause();
}

void MusicModel::transport(Transport command)
{
    m_transport->transport(command);
}

void MusicModel::control(const QString &command)
{
    m_transport->control(command);
}

void MusicModel::control(const QString &command, const QString &bundleID)
{
    m_transport->control(command, bundleID);
}

void MusicModel::seek(double seconds)
{
    m_transport->seek(seconds);
}

const std::optional<SeekRecord> &MusicModel::lastSeek() const
{
    return m_transport->lastSeek();
}

const SeekFilter &MusicModel::seekFilter() const
{
    // as_const selects the const seekFilter(), which returns a const reference.
    return std::as_const(*m_transport).seekFilter();
}

// Published state.

QColor MusicModel::artworkTintColor() const
{
    // No tint gives an invalid QColor; fromRgbF expects components in 0–1.
    if (!m_artworkTint)
        return {};
    return QColor::fromRgbF(
        float(m_artworkTint->red), float(m_artworkTint->green), float(m_artworkTint->blue));
}

void MusicModel::setTrack(const std::optional<NowPlayingTrack> &track)
{
    // Every setter below emits only when the value actually changes.
    if (m_track == track)
        return;
    m_track = track;
    Q_EMIT trackChanged();
}

void MusicModel::setFeedSource(const std::optional<QString> &label)
{
    if (m_feedSource == label)
        return;
    m_feedSource = label;
    Q_EMIT feedSourceChanged();
}

void MusicModel::setStatusMessage(const std::optional<QString> &message)
{
    if (m_statusMessage == message)
        return;
    m_statusMessage = message;
    Q_EMIT statusMessageChanged();
}

void MusicModel::setSeekNotice(const std::optional<QString> &notice)
{
    if (m_seekNotice == notice)
        return;
    m_seekNotice = notice;
    Q_EMIT seekNoticeChanged();
}

void MusicModel::setArtwork(const QImage &artwork)
{
    // Only two null images are skipped; any other assignment emits, even for an identical image.
    if (m_artwork.isNull() && artwork.isNull())
        return;
    m_artwork = artwork;
    Q_EMIT artworkChanged();
}

void MusicModel::setArtworkTint(const std::optional<CoverRGB> &tint)
{
    if (m_artworkTint == tint)
        return;
    m_artworkTint = tint;
    Q_EMIT artworkTintChanged();
}

void MusicModel::setCoverTintPanelEnabled(bool on)
{
    // The preference is written even when unchanged; the signal fires only on a change.
    m_defaults.setBool(CoverTint::panelPreferenceKey.toString(), on);
    if (m_coverTintPanelEnabled == on)
        return;
    m_coverTintPanelEnabled = on;
    Q_EMIT coverTintPanelEnabledChanged();
}

void MusicModel::setCoverTintPillEnabled(bool on)
{
    m_defaults.setBool(CoverTint::pillPreferenceKey.toString(), on);
    if (m_coverTintPillEnabled == on)
        return;
    m_coverTintPillEnabled = on;
    Q_EMIT coverTintPillEnabledChanged();
}

void MusicModel::setArtworkDownloadEnabled(bool on)
{
    m_defaults.setBool(artworkDownloadKey.toString(), on);
    if (m_artworkDownloadEnabled != on) {
        m_artworkDownloadEnabled = on;
        Q_EMIT artworkDownloadEnabledChanged();
    }
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        on ? u"download da capa do Spotify ligado"_s : u"download da capa do Spotify desligado"_s);
    // Forgetting the key makes the current track's cover be looked up again under the new setting.
    m_coverArt->forgetKeys();
    updateArtworkForCurrentTrack();
}

// Cover art.

void MusicModel::updateArtworkForCurrentTrack()
{
    m_coverArt->updateArtworkForCurrentTrack();
}

void MusicModel::clearArtwork(const ArtworkStatus &status)
{
    m_coverArt->clearArtwork(status);
}

const ArtworkStatus &MusicModel::artworkStatus() const
{
    return m_coverArt->status();
}

const std::optional<QString> &MusicModel::artworkSourceLabel() const
{
    return m_coverArt->sourceLabel();
}

const std::optional<QString> &MusicModel::artworkURLText() const
{
    return m_coverArt->urlText();
}

const QList<ArtworkAttempt> &MusicModel::artworkAttempts() const
{
    return m_coverArt->attempts();
}

std::optional<ArtworkSource> MusicModel::artworkUsedSource() const
{
    return m_coverArt->usedSource();
}

const std::optional<QString> &MusicModel::artworkFinalReason() const
{
    return m_coverArt->finalReason();
}

// Diagnostics.

QString MusicModel::summary(const QTimeZone &timeZone) const
{
    // Times are shown in the given zone as HH:mm:ss.
    const auto formatTime
        = [&timeZone](const QDateTime &date) { return date.toTimeZone(timeZone).toString(u"HH:mm:ss"_s); };
    const PlatformFeatures features = m_ports ? m_ports->features : PlatformFeatures {};
    const auto player = [&](const QString &bundleID, const QString &name) {
        const PlayerProbe p = probe(bundleID);
        // The automation state is reported only when the platform has privacy grants.
        return PlayerDiagnostics::describe(name, p.isRunning, p.lastNotificationAt, p.lastNotificationKeys,
            p.lastScript, p.lastScriptAt, features.privacyGrants ? std::optional(p.automation) : std::nullopt,
            formatTime);
    };
    QStringList parts;
    // Whether it reads the players now; the module's switch is reported beside it.
    parts.append(m_active ? u"ativo"_s : u"parado"_s);
    if (!m_track)
        parts.append(u"sem faixa"_s);
    else
        parts.append(u"faixa de "_s + MusicPlayerNames::displayName(m_track->sourceBundleID.value_or(u"?"_s))
            + u", "_s + (m_track->isPlaying ? u"tocando"_s : u"pausada"_s));
    parts.append(u"fonte do estado atual: "_s + m_feedSource.value_or(u"nenhuma"_s));
    parts.append(player(spotifyID, u"Spotify"_s));
    // Música is described only when the platform has the system music app.
    if (features.systemMusicApp)
        parts.append(player(musicID, u"Música"_s));
    // The interval in the text is fixed; isPolling() only chooses between the two texts.
    parts.append(u"poll de segurança: "_s
        + (isPolling() ? u"ativo a cada 2,5 s"_s : u"parado (nenhum player aberto)"_s));
    if (m_ports && m_ports->systemNowPlaying)
        parts.append(m_ports->systemNowPlaying->summary());
    parts.append(ArtworkDiagnostics::describe(m_artworkDownloadEnabled, m_coverArt->sourceLabel(),
        m_coverArt->urlText(), m_coverArt->status(), m_coverArt->attempts(), m_coverArt->usedSource(),
        m_coverArt->finalReason()));
    const auto onOff = [](bool on) { return on ? u"ligada"_s : u"desligada"_s; };
    parts.append(u"cor da capa: painel "_s + onOff(m_coverTintPanelEnabled) + u", pílula "_s
        + onOff(m_coverTintPillEnabled) + u", cor "_s + CoverTint::key(m_artworkTint));
    parts.append(SeekDiagnostics::describe(m_transport->lastSeek(), formatTime));
    parts.append(m_sources->summary());
    parts.append(LyricsDiagnostics::describe(
        m_lyrics->enabled(), MusicLyrics::stateLabel(m_lyrics->state()), m_lyrics->lastLookup()));
    // Every part is joined with "; " into one line.
    return parts.join(u"; "_s);
}

// Lyrics.

void MusicModel::setUpLyrics(const MusicLyricsPorts &ports)
{
    // Builds the lyrics stack once; MusicLyrics::setUp ignores later calls and calls without
    // ports.
    m_lyrics->setUp(ports);
}

bool MusicModel::lyricsEnabled() const
{
    return m_lyrics->enabled();
}

MusicModel::LyricsState MusicModel::lyricsState() const
{
    return m_lyrics->state();
}

QString MusicModel::lyricsText() const
{
    return m_lyrics->text();
}

const LyricsDocument &MusicModel::lyricsDocument() const
{
    return m_lyrics->document();
}

int MusicModel::lyricsOffsetMs() const
{
    return m_lyrics->offsetMs();
}

const std::optional<LyricsLookupResult> &MusicModel::lastLyricsLookup() const
{
    return m_lyrics->lastLookup();
}

void MusicModel::setLyricsEnabled(bool on)
{
    m_lyrics->setEnabled(on);
}

void MusicModel::setLyricsOffset(int milliseconds)
{
    m_lyrics->setOffset(milliseconds);
}

void MusicModel::retryLyrics()
{
    m_lyrics->retry();
}

} // namespace orvi
