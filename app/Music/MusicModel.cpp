#include "app/Music/MusicModel.hpp"

#include "app/Artwork/ArtworkImageDecoder.hpp"
#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/Music/AppleScriptRunner.hpp"
#include "app/Music/CoverTintSampler.hpp"
#include "app/Music/SystemNowPlayingSource.hpp"
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "core/Artwork/ArtworkChainText.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Lyrics/LyricsDiskEntry.hpp"
#include "core/Lyrics/LyricsEndpoint.hpp"
#include "core/Lyrics/LyricsPreference.hpp"
#include "core/Lyrics/LyricsSyncOffset.hpp"
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/NowPlaying/MediaSourceDeduper.hpp"
#include "core/NowPlaying/MusicScriptParser.hpp"
#include "core/NowPlaying/PlayerDiagnostics.hpp"
#include "core/NowPlaying/PlayerNotifications.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/NowPlaying/SeekMath.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/System/SystemPermissions.hpp"
#include "core/Visuals/CoverTint.hpp"
#include "platform/Clock.hpp"
#include "platform/Permissions.hpp"
#include "platform/Scripting.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString kMusicCategory = u"musica"_s;
const QString lyricsCategory = u"letras"_s;
// The memory cache of the lyrics service: recent tracks.
constexpr int lyricsMemoryCapacity = 200;
const QString systemLabel = u"Now Playing do sistema"_s;

// On when the key was never written or holds something other than a Bool.
bool storedSwitch(const UserDefaults &defaults, QStringView key)
{
    const QVariant v = defaults.value(key.toString());
    return v.typeId() == QMetaType::Bool ? v.toBool() : true;
}

QString displayName(const QString &bundleID)
{
    if (bundleID == MusicModel::spotifyID)
        return u"Spotify"_s;
    if (bundleID == MusicModel::musicID)
        return u"Música"_s;
    return SystemNowPlayingAppNames::displayName(bundleID);
}

} // namespace

MusicModel::MusicModel(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_sources(new MediaSourcesModel(this))
    , m_coverTintPanelEnabled(CoverTint::panelEnabled(defaults))
    , m_coverTintPillEnabled(CoverTint::pillEnabled(defaults))
    , m_artworkDownloadEnabled(storedSwitch(defaults, artworkDownloadKey))
    , m_lyricsEnabled(LyricsPreference::load(defaults))
    , m_lyricsOffsetMs(LyricsSyncOffset::load(defaults))
{
    m_sources->attach(this, nullptr);
}

MusicModel::MusicModel(UserDefaults &defaults, std::optional<MusicPorts> ports, QObject *parent)
    : MusicModel(defaults, parent)
{
    if (!ports)
        return;
    m_ports.emplace(*ports);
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
    cancelLyricsTask();
    m_poll.cancel();
    if (m_ports && m_ports->systemNowPlaying) {
        m_ports->systemNowPlaying->onChange = nullptr;
        m_ports->systemNowPlaying->onNoticeChange = nullptr;
    }
}

QDateTime MusicModel::now() const
{
    return m_ports ? m_ports->clock.now() : QDateTime::currentDateTimeUtc();
}

void MusicModel::start()
{
    if (m_active || !m_ports)
        return;
    m_active = true;
    Scripting &scripting = m_ports->scripting;
    m_observers.push_back(scripting.onPlayerNotification(
        [this](const QString &name, const QVariantMap &payload) { handleNotification(name, payload); }));
    m_observers.push_back(scripting.onLaunched([this](const QString &id) { handleAppLaunched(id); }));
    m_observers.push_back(scripting.onTerminated([this](const QString &id) { handleAppTerminated(id); }));
    OrviLog::shared().log(kMusicCategory,
        m_ports->features.systemMusicApp
            ? u"módulo ligado (notificações do Spotify e da Música, abertura/fechamento de apps)"_s
            : u"módulo ligado (avisos do Spotify, abertura/fechamento de players)"_s);
    refreshRunningState();
    queryPlayer(spotifyID);
    queryPlayer(musicID);
    if (m_ports->systemNowPlaying)
        m_ports->systemNowPlaying->start();
    if (m_safari)
        m_safari->start();
    updateLyricsForCurrentTrack();
}

void MusicModel::stop()
{
    if (!m_active)
        return;
    m_active = false;
    ++m_generation;
    m_observers.clear();
    m_poll.cancel();
    m_poll = {};
    if (m_ports->systemNowPlaying)
        m_ports->systemNowPlaying->stop();
    if (m_safari)
        m_safari->stop();
    m_playerTracks.clear();
    m_feedSources.clear();
    m_appAggregator.reset();
    m_sources->rebuild();
    setTrack(std::nullopt);
    setFeedSource(std::nullopt);
    setStatusMessage(std::nullopt);
    m_artworkKey.reset();
    clearArtwork(ArtworkStatus());
    cancelLyricsTask();
    m_lyricsIdentity.reset();
    setLyrics(LyricsState::off);
    OrviLog::shared().log(kMusicCategory, u"módulo desligado"_s);
}

void MusicModel::handleNotification(const QString &name, const QVariantMap &payload)
{
    const bool spotify = name == SpotifyNotification::name;
    if (!spotify && name != AppleMusicNotification::name)
        return;
    const QString id = spotify ? spotifyID : musicID;
    QStringList keys = payload.keys();
    keys.sort();
    const QDateTime at = now();
    updateProbe(id, [&](PlayerProbe &p) {
        p.isRunning = true;
        p.lastNotificationAt = at;
        p.lastNotificationKeys = keys;
    });
    updatePollTimer();
    const NowPlayingSnapshot snapshot = spotify ? SpotifyNotification::snapshot(payload, at)
                                                : AppleMusicNotification::snapshot(payload, at);
    if (!spotify && snapshot.isNothing() && !payload.isEmpty())
        OrviLog::shared().log(kMusicCategory,
            u"notificação da Música sem faixa reconhecível (chaves: "_s + keys.join(u',') + u')');
    apply(snapshot, id, spotify ? u"notificação do Spotify"_s : u"notificação da Música"_s);
    queryPlayer(id);
}

void MusicModel::handleAppLaunched(const QString &bundleID)
{
    if (!watchedPlayers.contains(bundleID))
        return;
    updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = true; });
    updatePollTimer();
    OrviLog::shared().log(kMusicCategory, displayName(bundleID) + u" abriu; relendo o estado"_s);
    m_ports->mainQueue.after(launchRereadDelay, [self = QPointer(this)] {
        if (self && self->m_active)
            self->rereadPlayers();
    });
}

void MusicModel::handleAppTerminated(const QString &bundleID)
{
    if (!watchedPlayers.contains(bundleID))
        return;
    updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = false; });
    OrviLog::shared().log(kMusicCategory, displayName(bundleID) + u" fechou"_s);
    apply(NowPlayingSnapshot::nothing(), bundleID, u"app fechou"_s);
    updatePollTimer();
}

void MusicModel::apply(const NowPlayingSnapshot &snapshot, const QString &sourceID, const QString &label)
{
    if (snapshot.isNothing()) {
        m_playerTracks.remove(sourceID);
        m_feedSources.remove(sourceID);
        reselectFeatured();
        return;
    }
    NowPlayingTrack copy = *snapshot.track;
    if (!copy.sourceBundleID)
        copy.sourceBundleID = sourceID;
    const auto previous = m_playerTracks.constFind(sourceID);
    const bool sameSong = previous != m_playerTracks.cend() && previous->identity() == copy.identity();
    if (!copy.artworkURL && sameSong)
        copy.artworkURL = previous->artworkURL;
    if (!copy.trackID && sameSong)
        copy.trackID = previous->trackID;
    if (m_track && m_track->sourceBundleID == sourceID && m_seekFilter.pending()) {
        const SeekResolution resolution = m_seekFilter.resolve(
            copy.elapsedAtReference, copy.referenceDate, copy.identity(), copy.duration);
        if (!resolution.accept) {
            copy.elapsedAtReference = resolution.position;
            copy.referenceDate = now();
        }
    }
    m_playerTracks.insert(sourceID, copy);
    m_feedSources.insert(sourceID, label);
    reselectFeatured();
}

// Probes, queries, the poll and automation.

PlayerProbe MusicModel::probe(const QString &bundleID) const
{
    return m_probes.value(bundleID, PlayerProbe {.bundleID = bundleID});
}

void MusicModel::updateProbe(const QString &bundleID, const std::function<void(PlayerProbe &)> &change)
{
    PlayerProbe changed = probe(bundleID);
    change(changed);
    const auto stored = m_probes.constFind(bundleID);
    if (stored != m_probes.cend() && *stored == changed)
        return;
    m_probes.insert(bundleID, changed);
    Q_EMIT probesChanged();
}

QList<PlayerStatus> MusicModel::playerStatuses() const
{
    QList<PlayerStatus> statuses;
    for (const QString &id : watchedPlayers) {
        const PlayerProbe p = probe(id);
        statuses.append({id, p.isRunning, p.automation});
    }
    return statuses;
}

QList<PlayerStatus> MusicModel::playersLackingPermission() const
{
    QList<PlayerStatus> lacking;
    for (const PlayerStatus &s : playerStatuses())
        if (s.isRunning && s.automation.kind != AutomationState::Kind::allowed)
            lacking.append(s);
    return lacking;
}

void MusicModel::updatePollTimer()
{
    const bool anyRunning = std::ranges::any_of(m_probes, [](const PlayerProbe &p) { return p.isRunning; });
    if (m_active && anyRunning) {
        if (!isPolling())
            schedulePollTick();
        return;
    }
    m_poll.cancel();
    m_poll = {};
}

void MusicModel::schedulePollTick()
{
    m_poll = m_ports->mainQueue.after(pollInterval, [self = QPointer(this)] {
        if (!self)
            return;
        self->schedulePollTick();
        self->rereadPlayers();
    });
}

void MusicModel::rereadPlayers()
{
    refreshRunningState();
    queryPlayer(spotifyID);
    queryPlayer(musicID);
}

void MusicModel::refreshRunningState()
{
    if (!m_ports)
        return;
    for (const QString &id : watchedPlayers) {
        const bool running = m_ports->scripting.isRunning(id);
        updateProbe(id, [&](PlayerProbe &p) { p.isRunning = running; });
        if (!running && m_playerTracks.contains(id))
            apply(NowPlayingSnapshot::nothing(), id, u"app fechado"_s);
    }
    updatePollTimer();
}

void MusicModel::queryPlayer(const QString &bundleID)
{
    if (!m_ports || !probe(bundleID).isRunning)
        return;
    Scripting &scripting = m_ports->scripting;
    if (!scripting.isRunning(bundleID)) {
        updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = false; });
        return;
    }
    const AutomationState automation = AutomationState::fromStatus(scripting.automationStatus(bundleID));
    updateProbe(bundleID, [&](PlayerProbe &p) { p.automation = automation; });
    if (automation.kind != AutomationState::Kind::allowed)
        return;
    const QDateTime at = now();
    const quint64 sequence = ++m_querySent[bundleID];
    AppleScriptRunner::run(scripting, PlayerQueryScripts::query(bundleID),
        [self = QPointer(this), generation = m_generation, sequence, bundleID, at](
            const AppleScriptRunner::Outcome &outcome) {
            // A reply that a stop() or a later reply overtook says nothing current.
            if (!self || self->m_generation != generation || self->m_queryTaken.value(bundleID) > sequence)
                return;
            self->m_queryTaken.insert(bundleID, sequence);
            const std::optional<ScriptResult> previous = self->probe(bundleID).lastScript;
            if (outcome.failed()) {
                const int code = outcome.errorCode.value_or(0);
                self->updateProbe(bundleID, [&](PlayerProbe &p) {
                    p.lastScript = ScriptResult::failed(code);
                    p.lastScriptAt = at;
                    if (code == AutomationState::deniedStatus)
                        p.automation = AutomationState::denied();
                });
                if (!previous || previous->ok || previous->code != code)
                    OrviLog::shared().error(kMusicCategory,
                        u"consulta ao "_s + displayName(bundleID) + u" falhou: "_s
                            + DiagnosticsLog::sanitize(*outcome.errorMessage));
                return;
            }
            self->updateProbe(bundleID, [&](PlayerProbe &p) {
                p.lastScript = ScriptResult::success();
                p.lastScriptAt = at;
            });
            const QString label = u"consulta ao "_s + displayName(bundleID);
            const QString reply = outcome.output.value_or(QString());
            if (reply == u"stopped"_s)
                self->apply(NowPlayingSnapshot::nothing(), bundleID, label);
            else
                self->apply(MusicScriptParser::parse(reply, bundleID, bundleID == spotifyID, self->now()),
                    bundleID, label);
        });
}

void MusicModel::requestAutomation(const QString &bundleID)
{
    if (!m_ports || !watchedPlayers.contains(bundleID))
        return;
    m_ports->scripting.requestAutomation(bundleID, [self = QPointer(this), bundleID](qint32 status) {
        if (self)
            self->finishAutomationRequest(bundleID, status);
    });
}

void MusicModel::finishAutomationRequest(const QString &bundleID, qint32 status)
{
    const AutomationState state = AutomationState::fromStatus(status);
    updateProbe(bundleID, [&](PlayerProbe &p) { p.automation = state; });
    OrviLog::shared().log(kMusicCategory,
        u"pedido de Automação "_s + displayName(bundleID) + u": "_s + SystemPermissions::describe(status));
    if (state.kind == AutomationState::Kind::allowed) {
        setStatusMessage(std::nullopt);
        rereadPlayers();
    } else if (state.kind == AutomationState::Kind::denied) {
        setStatusMessage(u"Automação negada para "_s + displayName(bundleID)
            + u". Libere nas configurações do computador."_s);
    }
}

void MusicModel::askForAutomation(const QString &bundleID)
{
    if (probe(bundleID).automation.kind == AutomationState::Kind::denied)
        m_ports->permissions.openPrivacyPane(u"Privacy_Automation"_s);
    else
        requestAutomation(bundleID);
}

// The featured track and transport.

QList<MediaSource> MusicModel::playerSources() const
{
    QStringList ids;
    for (const QString &id : watchedPlayers)
        if (m_playerTracks.contains(id))
            ids.append(id);
    QStringList others;
    for (auto it = m_playerTracks.cbegin(); it != m_playerTracks.cend(); ++it)
        if (!watchedPlayers.contains(it.key()))
            others.append(it.key());
    others.sort();
    ids += others;

    const std::optional<SystemNowPlayingState> system
        = m_ports && m_ports->systemNowPlaying ? m_ports->systemNowPlaying->current() : std::nullopt;
    QList<MediaSource> sources;
    for (const QString &id : ids) {
        if (SystemNowPlayingMapper::isSystemID(id)) {
            if (system && SystemNowPlayingMapper::sourceID(system->appBundleID()) == id)
                sources.append(
                    SystemNowPlayingMapper::source(*system, m_ports->systemNowPlaying->sendFailures()));
        } else {
            sources.append(MediaSourceMapper::appSource(m_playerTracks.value(id), id));
        }
    }
    return MediaSourceDeduper::dropNativeDuplicates(sources);
}

void MusicModel::syncSystemTrack()
{
    for (const QString &id : m_playerTracks.keys()) {
        if (SystemNowPlayingMapper::isSystemID(id)) {
            m_playerTracks.remove(id);
            m_feedSources.remove(id);
        }
    }
    if (m_active && m_ports && m_ports->systemNowPlaying) {
        if (const auto state = m_ports->systemNowPlaying->current()) {
            const QString id = SystemNowPlayingMapper::sourceID(state->appBundleID());
            m_playerTracks.insert(id, state->track());
            m_feedSources.insert(id, systemLabel);
        }
    }
    reselectFeatured();
}

void MusicModel::reselectFeatured()
{
    m_sources->rebuild();
    const MediaSourceList players = m_appAggregator.update(playerSources(), std::nullopt, now());
    std::optional<QString> featured;
    if (const auto primary = m_sources->list().primary();
        primary && primary->kind != MediaSourceKind::safariTab)
        featured = primary->id;
    else if (const auto first = players.primary())
        featured = first->id;

    std::optional<NowPlayingTrack> track;
    if (featured && m_playerTracks.contains(*featured))
        track = m_playerTracks.value(*featured);
    if (track == m_track)
        return updateArtworkForCurrentTrack();
    setTrack(track);
    updateLyricsForCurrentTrack();
    setFeedSource(featured && m_feedSources.contains(*featured)
            ? std::optional(m_feedSources.value(*featured))
            : std::nullopt);
    if (track)
        setStatusMessage(std::nullopt);
    updateArtworkForCurrentTrack();
}

std::optional<MediaSource> MusicModel::featuredSystemSource() const
{
    const auto primary = m_sources->list().primary();
    if (primary && primary->kind == MediaSourceKind::systemNowPlaying)
        return primary;
    return std::nullopt;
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
    switch (command) {
    case Transport::previousTrack:
        control(u"previous track"_s);
        break;
    case Transport::playPause:
        control(u"playpause"_s);
        break;
    case Transport::nextTrack:
        control(u"next track"_s);
        break;
    }
}

void MusicModel::control(const QString &command)
{
    if (canControl())
        control(command, *m_track->sourceBundleID);
}

void MusicModel::control(const QString &command, const QString &bundleID)
{
    const std::optional<QString> script = PlayerQueryScripts::command(bundleID, command);
    if (!m_ports || !script)
        return;
    const QString name = displayName(bundleID);
    if (!m_ports->scripting.isRunning(bundleID)) {
        setStatusMessage(name + u" não está aberto."_s);
        return;
    }
    if (m_ports->scripting.automationStatus(bundleID) != 0) {
        setStatusMessage(u"Para controlar o "_s + name + u", libere a Automação e toque de novo."_s);
        askForAutomation(bundleID);
        return;
    }
    AppleScriptRunner::run(m_ports->scripting, *script,
        [self = QPointer(this), command, name](const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
            if (outcome.failed()) {
                OrviLog::shared().error(kMusicCategory,
                    u"controle "_s + command + u" falhou: "_s
                        + DiagnosticsLog::sanitize(*outcome.errorMessage));
                self->setStatusMessage(u"Não consegui enviar o comando ao "_s + name + u'.');
                return;
            }
            self->setStatusMessage(std::nullopt);
            self->m_ports->mainQueue.after(commandRereadDelay, [self] {
                if (self)
                    self->rereadPlayers();
            });
        });
}

// Seeking.

void MusicModel::seek(double seconds)
{
    if (!m_ports)
        return;
    if (!canControl()) {
        setSeekNotice(MusicSeekCopy::unavailable);
        return;
    }
    const NowPlayingTrack before = *m_track;
    const QString bundleID = *before.sourceBundleID;
    const QString name = displayName(bundleID);
    const double target = SeekMath::clampForSeek(seconds, before.duration);
    const QDateTime at = now();
    if (!m_ports->scripting.isRunning(bundleID)) {
        setSeekNotice(name + u" não está aberto."_s);
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"player fechado"_s), at};
        return;
    }
    if (m_ports->scripting.automationStatus(bundleID) != 0) {
        setSeekNotice(SeekMessages::userMessage(AutomationState::deniedStatus, name));
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"sem Automação"_s), at};
        askForAutomation(bundleID);
        return;
    }
    const std::optional<QString> script = SeekScript::source(bundleID, target);
    if (!script) {
        setSeekNotice(MusicSeekCopy::unavailable);
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"player sem suporte"_s), at};
        return;
    }
    NowPlayingTrack jumped = before;
    jumped.elapsedAtReference = target;
    jumped.referenceDate = at;
    m_playerTracks.insert(bundleID, jumped);
    setTrack(jumped);
    m_seekFilter.begin(target, at, before.isPlaying, before.identity());
    AppleScriptRunner::run(m_ports->scripting, *script,
        [self = QPointer(this), before, bundleID, name, target](const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
            if (outcome.failed()) {
                const int code = outcome.errorCode.value_or(0);
                OrviLog::shared().error(
                    kMusicCategory, u"seek falhou: "_s + DiagnosticsLog::sanitize(*outcome.errorMessage));
                self->m_seekFilter.cancel();
                self->m_playerTracks.insert(bundleID, before);
                self->setTrack(before);
                self->setSeekNotice(SeekMessages::userMessage(code, name));
                self->m_lastSeek = SeekRecord {name, target, SeekOutcome::failed(code), self->now()};
                if (code == AutomationState::deniedStatus)
                    self->updateProbe(
                        bundleID, [](PlayerProbe &p) { p.automation = AutomationState::denied(); });
                return;
            }
            self->setSeekNotice(std::nullopt);
            self->m_lastSeek = SeekRecord {name, target, SeekOutcome::ok(), self->now()};
            for (const double delay : seekRereadDelays)
                self->m_ports->mainQueue.after(delay, [self] {
                    if (self)
                        self->rereadPlayers();
                });
        });
}

// Published state.

QColor MusicModel::artworkTintColor() const
{
    if (!m_artworkTint)
        return {};
    return QColor::fromRgbF(
        float(m_artworkTint->red), float(m_artworkTint->green), float(m_artworkTint->blue));
}

void MusicModel::setTrack(const std::optional<NowPlayingTrack> &track)
{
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
    OrviLog::shared().log(kMusicCategory,
        on ? u"download da capa do Spotify ligado"_s : u"download da capa do Spotify desligado"_s);
    m_artworkKey.reset();
    m_artworkTrackKey.reset();
    updateArtworkForCurrentTrack();
}

// Cover art.

namespace {

const QString systemArtworkLabel = u"Now Playing do sistema (dados locais, sem rede)"_s;
const QString musicArtworkLabel = u"Música (script, local)"_s;

QString trackKeyOf(const NowPlayingTrack &track)
{
    return track.sourceBundleID.value_or(u"?"_s) + u'|' + track.identity();
}

QString musicArtworkScript()
{
    return u"tell application id \"com.apple.Music\"\n"
           u"    if player state is stopped then return missing value\n"
           u"    if (count of artworks of current track) is 0 then return missing value\n"
           u"    return (data of artwork 1 of current track)\n"
           u"end tell"_s;
}

} // namespace

void MusicModel::updateArtworkForCurrentTrack()
{
    if (!m_track) {
        m_artworkKey.reset();
        clearArtwork(ArtworkStatus::of(ArtworkStatus::Kind::noTrack));
        return;
    }
    const NowPlayingTrack &track = *m_track;
    const QString trackKey = trackKeyOf(track);
    const QString artworkKey = trackKey + u'|' + track.artworkURL.value_or(QString()) + u'|'
        + QString::number(track.artworkData ? track.artworkData->size() : 0);
    if (m_artworkKey == artworkKey)
        return;
    if (m_artworkTrackKey == trackKey && !m_artwork.isNull()) {
        m_artworkKey = artworkKey;
        return;
    }
    m_artworkKey = artworkKey;
    m_artworkTrackKey = trackKey;
    ++m_artworkGeneration;
    m_artworkTask.cancel();
    assignArtwork({});
    m_artworkAttempts.clear();
    m_artworkUsedSource.reset();
    m_artworkFinalReason.reset();

    if (track.artworkData && !track.artworkData->isEmpty())
        return showLocalArtwork(*track.artworkData, systemArtworkLabel);
    const QString source = track.sourceBundleID.value_or(u"?"_s);
    if (source == musicID)
        return loadAppleMusicArtwork();
    if (source != spotifyID)
        return clearArtwork(ArtworkStatus::unavailable(u"este player não informa capa"_s));
    m_artworkURLText = track.artworkURL && !track.artworkURL->isEmpty() ? track.artworkURL : std::nullopt;
    m_artworkSourceLabel = u"Spotify (cadeia: player → oEmbed → iTunes)"_s;
    if (!m_artworkDownloadEnabled) {
        assignArtwork({});
        return setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::optedOut));
    }
    if (const auto url = m_resolvedArtworkURLs.constFind(trackKey); url != m_resolvedArtworkURLs.cend()) {
        const QString imageKey = ArtworkCacheKey::key(*url);
        for (const auto &[key, image] : std::as_const(m_artworkMemory))
            if (key == imageKey) {
                assignArtwork(image);
                return setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::memoryHit));
            }
    }
    setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::loading));
    startArtworkChain(artworkKey, trackKey);
}

void MusicModel::clearArtwork(const ArtworkStatus &status)
{
    m_artworkTask.cancel();
    ++m_artworkGeneration;
    assignArtwork({});
    setArtworkStatus(status);
    m_artworkSourceLabel.reset();
    m_artworkURLText.reset();
    m_artworkAttempts.clear();
    m_artworkUsedSource.reset();
    m_artworkFinalReason.reset();
}

void MusicModel::decodeArtwork(const QByteArray &data, std::function<void(const QImage &)> then)
{
    WorkQueue *queue = m_ports ? m_ports->imageDecoding : nullptr;
    if (!queue)
        return then(ArtworkImageDecoder::decode(data));
    queue->async([data, then = std::move(then), self = QPointer(this), &mainQueue = m_ports->mainQueue] {
        QImage image = ArtworkImageDecoder::decode(data);
        mainQueue.post([self, then, image = std::move(image)] {
            if (self)
                then(image);
        });
    });
}

void MusicModel::showLocalArtwork(const QByteArray &data, const QString &label)
{
    m_artworkSourceLabel = label;
    m_artworkURLText.reset();
    const quint64 generation = m_artworkGeneration;
    decodeArtwork(data, [this, generation, bytes = data.size()](const QImage &image) {
        if (generation != m_artworkGeneration)
            return;
        assignArtwork(image);
        setArtworkStatus(image.isNull() ? ArtworkStatus::failed(
                             u"bytes de imagem não decodificaram ("_s + QString::number(bytes) + u" bytes)"_s)
                                        : ArtworkStatus::localData(bytes));
    });
}

void MusicModel::loadAppleMusicArtwork()
{
    m_artworkSourceLabel = musicArtworkLabel;
    m_artworkURLText.reset();
    if (probe(musicID).automation.kind != AutomationState::Kind::allowed) {
        setArtworkStatus(ArtworkStatus::unavailable(u"sem permissão de Automação para a Música"_s));
        m_artworkKey.reset();
        return;
    }
    if (!m_ports)
        return;
    const quint64 generation = m_artworkGeneration;
    // The scripting port carries text replies only: an answer without an error brings no image.
    AppleScriptRunner::run(m_ports->scripting, musicArtworkScript(),
        [self = QPointer(this), generation](const AppleScriptRunner::Outcome &outcome) {
            if (!self || generation != self->m_artworkGeneration)
                return;
            if (outcome.failed())
                return self->setArtworkStatus(ArtworkStatus::failed(u"script da Música ("_s
                    + QString::number(outcome.errorCode.value_or(0)) + u"): "_s
                    + DiagnosticsLog::sanitize(*outcome.errorMessage)));
            self->setArtworkStatus(ArtworkStatus::unavailable(u"a faixa não tem capa no app Música"_s));
        });
}

void MusicModel::startArtworkChain(const QString &artworkKey, const QString &trackKey)
{
    if (!m_ports || !m_ports->artworkResolver)
        return setArtworkStatus(ArtworkStatus::unavailable(u"busca de capa na rede indisponível"_s));
    const NowPlayingTrack &track = *m_track;
    const ArtworkQuery query {track.artworkURL.value_or(QString()), track.trackID, track.artist, track.album};
    m_artworkTask = m_ports->artworkResolver->resolve(
        query, [self = QPointer(this), artworkKey, trackKey](const ArtworkResolution &resolution) {
            if (!self || self->m_artworkKey != artworkKey)
                return;
            if (!resolution.data || !resolution.url)
                return self->finishArtworkChain(artworkKey, trackKey, resolution, {});
            self->decodeArtwork(
                *resolution.data, [self, artworkKey, trackKey, resolution](const QImage &image) {
                    if (self && self->m_artworkKey == artworkKey)
                        self->finishArtworkChain(artworkKey, trackKey, resolution, image);
                });
        });
}

void MusicModel::finishArtworkChain(
    const QString &, const QString &trackKey, const ArtworkResolution &resolution, const QImage &image)
{
    m_artworkTask = {};
    m_artworkAttempts = resolution.attempts;
    m_artworkUsedSource = resolution.usedSource;
    m_artworkFinalReason = resolution.finalReason;
    if (!image.isNull() && resolution.url) {
        if (m_resolvedArtworkURLs.size() > resolvedURLsLimit)
            m_resolvedArtworkURLs.clear();
        m_resolvedArtworkURLs.insert(trackKey, *resolution.url);
        const QString imageKey = ArtworkCacheKey::key(*resolution.url);
        m_artworkMemory.removeIf([&](const auto &entry) { return entry.first == imageKey; });
        m_artworkMemory.append({imageKey, image});
        while (m_artworkMemory.size() > artworkMemoryLimit)
            m_artworkMemory.removeFirst();
        assignArtwork(image);
        setArtworkStatus(resolution.status);
        m_artworkURLText = QString::fromUtf8(resolution.url->toEncoded());
        if (resolution.usedSource)
            m_artworkSourceLabel = u"Spotify ("_s + ArtworkSources::label(*resolution.usedSource) + u')';
        return;
    }
    assignArtwork({});
    if (resolution.data) {
        setArtworkStatus(ArtworkStatus::failed(u"bytes de imagem não decodificaram"_s));
        m_artworkFinalReason = u"a fonte entregou bytes que não viraram imagem"_s;
    } else {
        setArtworkStatus(resolution.status);
    }
    OrviLog::shared().log(kMusicCategory,
        u"capa: "_s + m_artworkStatus.description() + u"; "_s
            + m_artworkFinalReason.value_or(u"sem motivo registrado"_s));
}

void MusicModel::assignArtwork(const QImage &image)
{
    setArtwork(image);
    updateArtworkTint();
}

void MusicModel::updateArtworkTint()
{
    m_artworkTintClear.cancel();
    m_artworkTintClear = {};
    if (!m_artwork.isNull())
        return setArtworkTint(CoverTintSampler::tint(m_artwork));
    if (!m_artworkTint)
        return;
    if (!m_ports)
        return setArtworkTint(std::nullopt);
    m_artworkTintClear = m_ports->mainQueue.after(tintClearDelay, [self = QPointer(this)] {
        if (self && self->m_artwork.isNull())
            self->setArtworkTint(std::nullopt);
    });
}

void MusicModel::setArtworkStatus(const ArtworkStatus &status)
{
    if (m_artworkStatus == status)
        return;
    m_artworkStatus = status;
    Q_EMIT artworkStatusChanged();
}

// Diagnostics.

namespace {
QString lyricsStateLabel(MusicModel::LyricsState state)
{
    switch (state) {
    case MusicModel::LyricsState::synced:
        return u"sincronizada"_s;
    case MusicModel::LyricsState::plain:
        return u"sem sincronia (texto)"_s;
    case MusicModel::LyricsState::failed:
        return u"indisponível (erro/sem conexão)"_s;
    case MusicModel::LyricsState::off:
        return u"desligadas"_s;
    case MusicModel::LyricsState::waiting:
        return u"sem faixa"_s;
    case MusicModel::LyricsState::loading:
        return u"buscando"_s;
    case MusicModel::LyricsState::instrumental:
        return u"instrumental"_s;
    case MusicModel::LyricsState::notFound:
        return u"não encontrada"_s;
    }
    return {};
}
} // namespace

QString MusicModel::summary(const QTimeZone &timeZone) const
{
    const auto formatTime
        = [&timeZone](const QDateTime &date) { return date.toTimeZone(timeZone).toString(u"HH:mm:ss"_s); };
    const PlatformFeatures features = m_ports ? m_ports->features : PlatformFeatures {};
    const auto player = [&](const QString &bundleID, const QString &name) {
        const PlayerProbe p = probe(bundleID);
        return PlayerDiagnostics::describe(name, p.isRunning, p.lastNotificationAt, p.lastNotificationKeys,
            p.lastScript, p.lastScriptAt, features.privacyGrants ? std::optional(p.automation) : std::nullopt,
            formatTime);
    };
    QStringList parts;
    parts.append(m_active ? u"ligado"_s : u"desligado"_s);
    if (!m_track)
        parts.append(u"sem faixa"_s);
    else
        parts.append(u"faixa de "_s + displayName(m_track->sourceBundleID.value_or(u"?"_s)) + u", "_s
            + (m_track->isPlaying ? u"tocando"_s : u"pausada"_s));
    parts.append(u"fonte do estado atual: "_s + m_feedSource.value_or(u"nenhuma"_s));
    parts.append(player(spotifyID, u"Spotify"_s));
    if (features.systemMusicApp)
        parts.append(player(musicID, u"Música"_s));
    parts.append(u"poll de segurança: "_s
        + (isPolling() ? u"ativo a cada 2,5 s"_s : u"parado (nenhum player aberto)"_s));
    if (m_ports && m_ports->systemNowPlaying)
        parts.append(m_ports->systemNowPlaying->summary());
    parts.append(ArtworkDiagnostics::describe(m_artworkDownloadEnabled, m_artworkSourceLabel,
        m_artworkURLText, m_artworkStatus, m_artworkAttempts, m_artworkUsedSource, m_artworkFinalReason));
    const auto onOff = [](bool on) { return on ? u"ligada"_s : u"desligada"_s; };
    parts.append(u"cor da capa: painel "_s + onOff(m_coverTintPanelEnabled) + u", pílula "_s
        + onOff(m_coverTintPillEnabled) + u", cor "_s + CoverTint::key(m_artworkTint));
    parts.append(SeekDiagnostics::describe(m_lastSeek, formatTime));
    parts.append(m_sources->summary());
    parts.append(
        LyricsDiagnostics::describe(m_lyricsEnabled, lyricsStateLabel(m_lyricsState), m_lastLyricsLookup));
    return parts.join(u"; "_s);
}

void MusicModel::setUpLyrics(const MusicLyricsPorts &ports)
{
    if (!m_ports || m_lyricsService)
        return;
    if (ports.cacheFolder)
        m_lyricsDisk = std::make_unique<LyricsDiskCache>(*ports.cacheFolder);
    const OffMainThread work = ports.work ? OffMainThread(*ports.work, m_ports->mainQueue) : OffMainThread();
    m_lyricsClient = std::make_unique<LRCLIBClient>(
        ports.http, LRCLIBConfiguration::standard(), m_ports->mainQueue, m_ports->clock, ports.jitter, work);
    m_lyricsClient->onRetry
        = [](const LyricsRetryEvent &event) { OrviLog::shared().log(lyricsCategory, event.logText()); };
    m_lyricsService = std::make_unique<LyricsService>(*m_lyricsClient, lyricsMemoryCapacity,
        LyricsRetryPolicy::standard(), m_lyricsDisk.get(), m_ports->clock, work);
    if (m_active)
        updateLyricsForCurrentTrack();
}

void MusicModel::setLyricsEnabled(bool on)
{
    LyricsPreference::save(on, m_defaults);
    if (m_lyricsEnabled != on) {
        m_lyricsEnabled = on;
        Q_EMIT lyricsEnabledChanged();
    }
    OrviLog::shared().log(kMusicCategory,
        on ? u"letras automáticas ligadas (consulta "_s + LyricsEndpoint::host + u')'
           : u"letras automáticas desligadas"_s);
    m_lyricsIdentity.reset();
    updateLyricsForCurrentTrack();
}

void MusicModel::setLyricsOffset(int milliseconds)
{
    const int snapped = LyricsSyncOffset::snapped(milliseconds);
    if (snapped == m_lyricsOffsetMs)
        return;
    m_lyricsOffsetMs = snapped;
    LyricsSyncOffset::save(snapped, m_defaults);
    Q_EMIT lyricsOffsetMsChanged();
}

void MusicModel::retryLyrics()
{
    if (!m_lyricsEnabled || !m_track || !m_lyricsService)
        return;
    m_lyricsIdentity = m_track->identity();
    startLyricsLookup(m_track->query(), true);
}

void MusicModel::updateLyricsForCurrentTrack()
{
    if (!m_lyricsEnabled || !m_lyricsService) {
        cancelLyricsTask();
        setLyrics(LyricsState::off);
        m_lyricsIdentity.reset();
        return;
    }
    if (!m_track) {
        cancelLyricsTask();
        setLyrics(LyricsState::waiting);
        m_lyricsIdentity.reset();
        return;
    }
    // Lyrics are looked up for the two players and for tracks of no known player only.
    const QString source = m_track->sourceBundleID.value_or(QString());
    if (!source.isEmpty() && source != spotifyID && source != musicID) {
        cancelLyricsTask();
        setLyrics(LyricsState::off);
        m_lyricsIdentity.reset();
        return;
    }
    const QString identity = m_track->identity();
    if (m_lyricsIdentity == identity)
        return;
    m_lyricsIdentity = identity;
    startLyricsLookup(m_track->query(), false);
}

void MusicModel::startLyricsLookup(const TrackQuery &query, bool ignoreCache)
{
    cancelLyricsTask();
    m_lyricsTask = WorkItem::make();
    setLyrics(LyricsState::loading);
    runLyricsLookup(query, ignoreCache, m_lyricsTask, 0);
}

void MusicModel::runLyricsLookup(
    const TrackQuery &query, bool ignoreCache, const WorkItem &task, int recheckCount)
{
    m_lyricsService->lookup(query, ignoreCache, task,
        [self = QPointer(this), query, task, recheckCount](const LyricsLookupResult &result) {
            if (self)
                self->handleLyricsResult(result, query, task, recheckCount);
        });
}

void MusicModel::handleLyricsResult(
    const LyricsLookupResult &result, const TrackQuery &query, const WorkItem &task, int recheckCount)
{
    if (task.isCancelled())
        return;
    m_lastLyricsLookup = result;
    if (!result.failure) {
        const QString origin = result.fromDisk ? u"cache em disco"_s
            : result.fromCache                 ? u"cache em memória"_s
                                               : LyricsEndpoint::host;
        OrviLog::shared().log(lyricsCategory,
            u"resultado: "_s + LyricsDiagnosticsLabel::kind(result.result) + u" (origem: "_s + origin + u')');
        const LyricsResult found = result.result.value_or(LyricsResult::notFound());
        switch (found.kind) {
        case LyricsResult::Kind::synced:
            return setLyrics(LyricsState::synced, {}, found.document);
        case LyricsResult::Kind::plain:
            return setLyrics(LyricsState::plain, found.plainText);
        case LyricsResult::Kind::instrumental:
            return setLyrics(LyricsState::instrumental);
        case LyricsResult::Kind::notFound:
            return setLyrics(LyricsState::notFound);
        }
        return;
    }
    if (!LyricsErrorGate::shouldShowError(result.failure, task.isCancelled()))
        return;
    OrviLog::shared().error(lyricsCategory, u"falha ao buscar letra: "_s + result.failure->diagnosticText());
    setLyrics(LyricsState::failed, result.failure->userMessage());
    const auto pause = m_lyricsService->retryPolicy().autoRecheckDelay(*result.failure, recheckCount);
    if (!pause)
        return;
    m_lyricsRecheck = m_ports->mainQueue.after(*pause, [self = QPointer(this), query, task, recheckCount] {
        if (!self || task.isCancelled() || !self->m_lyricsEnabled)
            return;
        self->runLyricsLookup(query, true, task, recheckCount + 1);
    });
}

void MusicModel::cancelLyricsTask()
{
    m_lyricsTask.cancel();
    m_lyricsRecheck.cancel();
}

void MusicModel::setLyrics(LyricsState state, const QString &text, const LyricsDocument &document)
{
    if (m_lyricsState == state && m_lyricsText == text && m_lyricsDocument == document)
        return;
    m_lyricsState = state;
    m_lyricsText = text;
    m_lyricsDocument = document;
    Q_EMIT lyricsChanged();
}

} // namespace orvi
