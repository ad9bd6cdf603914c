/*
 * Runs the lyrics for the model's featured track. setUp() builds the disk cache, LRCLIB client and
 * lyrics service once, and updateForCurrentTrack() decides whether a new lookup is needed. Each
 * lookup carries a WorkItem that is cancelled when another starts, the switch turns off or the
 * model stops. Results come back through a callback guarded by a QPointer and the task's cancel
 * flag, and become a state, text or document that setLyrics() publishes through the model's
 * lyricsChanged signal. A failure the error gate shows may be rechecked after a delay from the
 * retry policy, each recheck bypassing the cache with a higher count. The switch and the offset
 * are kept in UserDefaults.
 */
#include "app/Music/MusicLyrics.hpp"

#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "app/Music/MusicPlayerNames.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Lyrics/LyricsDiskEntry.hpp"
#include "core/Lyrics/LyricsEndpoint.hpp"
#include "core/Lyrics/LyricsPreference.hpp"
#include "core/Lyrics/LyricsSyncOffset.hpp"
#include "platform/Clock.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString lyricsCategory = u"letras"_s;
// The memory cache of the lyrics service: recent tracks.
constexpr int lyricsMemoryCapacity = 200;

} // namespace

// The switch and offset start from their stored values; no lookup runs until setUp() builds the
// service.
MusicLyrics::MusicLyrics(MusicModel &model, UserDefaults &defaults)
    : m_model(model)
    , m_defaults(defaults)
    , m_lyricsEnabled(LyricsPreference::load(defaults))
    , m_lyricsOffsetMs(LyricsSyncOffset::load(defaults))
{
}

// Cancelling here makes any callback still queued for the running task drop its result.
MusicLyrics::~MusicLyrics()
{
    cancelLyricsTask();
}

QString MusicLyrics::stateLabel(MusicModel::LyricsState state)
{
    // These labels feed the diagnostics summary; the trailing empty string covers a value outside
    // the enum.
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

void MusicLyrics::setUp(const MusicLyricsPorts &ports)
{
    // Runs only once and only when the model has ports, since the client needs the model's main
    // queue and clock; later calls are ignored.
    if (!m_model.m_ports || m_lyricsService)
        return;
    if (ports.cacheFolder)
        m_lyricsDisk = std::make_unique<LyricsDiskCache>(*ports.cacheFolder);
    // The same work handle goes to both the client and the service.
    const OffMainThread work
        = ports.work ? OffMainThread(*ports.work, m_model.m_ports->mainQueue) : OffMainThread();
    m_lyricsClient = std::make_unique<LRCLIBClient>(ports.http, LRCLIBConfiguration::standard(),
        m_model.m_ports->mainQueue, m_model.m_ports->clock, ports.jitter, work);
    m_lyricsClient->onRetry
        = [](const LyricsRetryEvent &event) { OrviLog::shared().log(lyricsCategory, event.logText()); };
    m_lyricsService = std::make_unique<LyricsService>(*m_lyricsClient, lyricsMemoryCapacity,
        LyricsRetryPolicy::standard(), m_lyricsDisk.get(), m_model.m_ports->clock, work);
    // If the model was started before the service existed, its start() found no service, so the
    // lookup starts here.
    if (m_model.isActive())
        updateForCurrentTrack();
}

void MusicLyrics::setEnabled(bool on)
{
    // The preference is saved even when unchanged, and the identity is reset so the current track
    // is looked up again (or set off).
    LyricsPreference::save(on, m_defaults);
    if (m_lyricsEnabled != on) {
        m_lyricsEnabled = on;
        Q_EMIT m_model.lyricsEnabledChanged();
    }
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        on ? u"letras automáticas ligadas (consulta "_s + LyricsEndpoint::host + u')'
           : u"letras automáticas desligadas"_s);
    m_lyricsIdentity.reset();
    updateForCurrentTrack();
}

void MusicLyrics::setOffset(int milliseconds)
{
    // The snapped value is compared, so a request that snaps to the current offset neither saves
    // nor emits.
    const int snapped = LyricsSyncOffset::snapped(milliseconds);
    if (snapped == m_lyricsOffsetMs)
        return;
    m_lyricsOffsetMs = snapped;
    LyricsSyncOffset::save(snapped, m_defaults);
    Q_EMIT m_model.lyricsOffsetMsChanged();
}

void MusicLyrics::retry()
{
    // Retry ignores the cache and records the identity, so a following updateForCurrentTrack() for
    // the same track does not start a second lookup.
    if (!m_lyricsEnabled || !m_model.track() || !m_lyricsService)
        return;
    m_lyricsIdentity = m_model.track()->identity();
    startLyricsLookup(m_model.track()->query(), true);
}

void MusicLyrics::updateForCurrentTrack()
{
    // Checks run in order: switch or service missing gives off, no track gives waiting, another
    // player's track gives off; each also cancels and forgets the identity.
    if (!m_lyricsEnabled || !m_lyricsService) {
        cancelLyricsTask();
        setLyrics(LyricsState::off);
        m_lyricsIdentity.reset();
        return;
    }
    if (!m_model.track()) {
        cancelLyricsTask();
        setLyrics(LyricsState::waiting);
        m_lyricsIdentity.reset();
        return;
    }
    // Lyrics are looked up for the two players and for tracks of no known player only.
    const QString source = m_model.track()->sourceBundleID.value_or(QString());
    if (!source.isEmpty() && source != MusicModel::spotifyID && source != MusicModel::musicID) {
        cancelLyricsTask();
        setLyrics(LyricsState::off);
        m_lyricsIdentity.reset();
        return;
    }
    const QString identity = m_model.track()->identity();
    // Same identity: the running lookup or the shown result is kept.
    if (m_lyricsIdentity == identity)
        return;
    m_lyricsIdentity = identity;
    startLyricsLookup(m_model.track()->query(), false);
}

void MusicLyrics::startLyricsLookup(const TrackQuery &query, bool ignoreCache)
{
    // The old task is cancelled before the new one replaces it, so its late results are dropped.
    cancelLyricsTask();
    m_lyricsTask = WorkItem::make();
    setLyrics(LyricsState::loading);
    runLyricsLookup(query, ignoreCache, m_lyricsTask, 0);
}

void MusicLyrics::runLyricsLookup(
    const TrackQuery &query, bool ignoreCache, const WorkItem &task, int recheckCount)
{
    m_lyricsService->lookup(query, ignoreCache, task,
        [self = QPointer(this), query, task, recheckCount](const LyricsLookupResult &result) {
            if (self)
                self->handleLyricsResult(result, query, task, recheckCount);
        });
}

void MusicLyrics::handleLyricsResult(
    const LyricsLookupResult &result, const TrackQuery &query, const WorkItem &task, int recheckCount)
{
    // A cancelled result is neither recorded nor shown.
    if (task.isCancelled())
        return;
    // Kept for diagnostics, whether it succeeded or failed.
    m_lastLyricsLookup = result;
    if (!result.failure) {
        const QString origin = result.fromDisk ? u"cache em disco"_s
            : result.fromCache                 ? u"cache em memória"_s
                                               : LyricsEndpoint::host;
        OrviLog::shared().log(lyricsCategory,
            u"resultado: "_s + LyricsDiagnosticsLabel::kind(result.result) + u" (origem: "_s + origin + u')');
        // A success without a result counts as not found.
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
    // When the gate hides the error nothing is published, so the state stays loading.
    if (!LyricsErrorGate::shouldShowError(result.failure, task.isCancelled()))
        return;
    OrviLog::shared().error(lyricsCategory, u"falha ao buscar letra: "_s + result.failure->diagnosticText());
    setLyrics(LyricsState::failed, result.failure->userMessage());
    // The delay depends on the failure and on how many rechecks ran; no delay ends the chain.
    const auto pause = m_lyricsService->retryPolicy().autoRecheckDelay(*result.failure, recheckCount);
    if (!pause)
        return;
    // The recheck reuses the same task, so cancelling it stops the whole chain; it is skipped if
    // the object is gone, the task was cancelled or the switch was turned off.
    m_lyricsRecheck
        = m_model.m_ports->mainQueue.after(*pause, [self = QPointer(this), query, task, recheckCount] {
              if (!self || task.isCancelled() || !self->m_lyricsEnabled)
                  return;
              self->runLyricsLookup(query, true, task, recheckCount + 1);
          });
}

void MusicLyrics::cancelLyricsTask()
{
    m_lyricsTask.cancel();
    // Both are cancelled so a scheduled recheck cannot restart a lookup that was stopped.
    m_lyricsRecheck.cancel();
}

void MusicLyrics::stop()
{
    cancelLyricsTask();
    m_lyricsIdentity.reset();
    setLyrics(LyricsState::off);
}

void MusicLyrics::setLyrics(LyricsState state, const QString &text, const LyricsDocument &document)
{
    // No signal when state, text and document are all unchanged.
    if (m_lyricsState == state && m_lyricsText == text && m_lyricsDocument == document)
        return;
    m_lyricsState = state;
    m_lyricsText = text;
    m_lyricsDocument = document;
    Q_EMIT m_model.lyricsChanged();
}

} // namespace orvi
