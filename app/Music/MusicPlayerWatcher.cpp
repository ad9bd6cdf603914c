/*
 * Tracks whether Spotify and Música run and may be scripted, keeping one probe per player, and
 * feeds what it learns to the model's election. Notifications, launches, quits and a repeating
 * poll all lead to queryPlayer, whose script reply becomes a snapshot applied under a label. A
 * generation counter bumped by stop, together with per-player sequence numbers, drops replies that
 * arrive late. Every probe change passes through updateProbe, which emits probesChanged when the
 * stored probe differs. start needs the model's ports.
 */
#include "app/Music/MusicPlayerWatcher.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "app/Music/MusicElection.hpp"
#include "app/Music/MusicPlayerNames.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/NowPlaying/MusicScriptParser.hpp"
#include "core/NowPlaying/PlayerNotifications.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/System/SystemPermissions.hpp"
#include "platform/Permissions.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

MusicPlayerWatcher::MusicPlayerWatcher(MusicModel &model)
    : m_model(model)
{
}

MusicPlayerWatcher::~MusicPlayerWatcher()
{
    // Cancels a pending tick; the tick's QPointer guards it as well.
    m_poll.cancel();
}

void MusicPlayerWatcher::start()
{
    // The ports are dereferenced unchecked, so start must only run on a model built with ports.
    Scripting &scripting = m_model.m_ports->scripting;
    m_observers.push_back(scripting.onPlayerNotification(
        [this](const QString &name, const QVariantMap &payload) { handleNotification(name, payload); }));
    m_observers.push_back(scripting.onLaunched([this](const QString &id) { handleAppLaunched(id); }));
    m_observers.push_back(scripting.onTerminated([this](const QString &id) { handleAppTerminated(id); }));
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        m_model.m_ports->features.systemMusicApp
            ? u"módulo ligado (notificações do Spotify e da Música, abertura/fechamento de apps)"_s
            : u"módulo ligado (avisos do Spotify, abertura/fechamento de players)"_s);
    // Running state is read first, since queryPlayer skips any player whose probe is not marked
    // running.
    refreshRunningState();
    queryPlayer(MusicModel::spotifyID);
    queryPlayer(MusicModel::musicID);
}

void MusicPlayerWatcher::stop()
{
    // Bumping the generation makes every script reply still in flight be ignored when it lands.
    ++m_generation;
    m_observers.clear();
    m_poll.cancel();
    m_poll = {};
}

void MusicPlayerWatcher::handleNotification(const QString &name, const QVariantMap &payload)
{
    // Any other notification name is ignored.
    const bool spotify = name == SpotifyNotification::name;
    if (!spotify && name != AppleMusicNotification::name)
        return;
    const QString id = spotify ? MusicModel::spotifyID : MusicModel::musicID;
    // The keys are sorted, so the same keys in another order compare equal and emit no
    // probesChanged.
    QStringList keys = payload.keys();
    keys.sort();
    const QDateTime at = m_model.now();
    updateProbe(id, [&](PlayerProbe &p) {
        p.isRunning = true;
        p.lastNotificationAt = at;
        p.lastNotificationKeys = keys;
    });
    // A notification shows the player runs, so polling may need to start.
    updatePollTimer();
    const NowPlayingSnapshot snapshot = spotify ? SpotifyNotification::snapshot(payload, at)
                                                : AppleMusicNotification::snapshot(payload, at);
    // Logs only for Música, and only when a non-empty payload yields no recognizable track.
    if (!spotify && snapshot.isNothing() && !payload.isEmpty())
        OrviLog::shared().log(MusicPlayerNames::logCategory,
            u"notificação da Música sem faixa reconhecível (chaves: "_s + keys.join(u',') + u')');
    // The notification is applied at once, and a script query follows right after.
    m_model.m_election->apply(
        snapshot, id, spotify ? u"notificação do Spotify"_s : u"notificação da Música"_s);
    queryPlayer(id);
}

void MusicPlayerWatcher::handleAppLaunched(const QString &bundleID)
{
    // Launches of other applications are ignored.
    if (!MusicModel::watchedPlayers.contains(bundleID))
        return;
    updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = true; });
    updatePollTimer();
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        MusicPlayerNames::displayName(bundleID) + u" abriu; relendo o estado"_s);
    // Rereads after launchRereadDelay (1.5 s), only if the watcher survives and the model is still
    // active.
    m_model.m_ports->mainQueue.after(MusicModel::launchRereadDelay, [self = QPointer(this)] {
        if (self && self->m_model.m_active)
            self->rereadPlayers();
    });
}

void MusicPlayerWatcher::handleAppTerminated(const QString &bundleID)
{
    if (!MusicModel::watchedPlayers.contains(bundleID))
        return;
    updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = false; });
    OrviLog::shared().log(
        MusicPlayerNames::logCategory, MusicPlayerNames::displayName(bundleID) + u" fechou"_s);
    // Clears that player's track at once rather than waiting for the next poll.
    m_model.m_election->apply(NowPlayingSnapshot::nothing(), bundleID, u"app fechou"_s);
    updatePollTimer();
}

PlayerProbe MusicPlayerWatcher::probe(const QString &bundleID) const
{
    // Nothing is stored here; a player never seen gets a fresh probe with only its bundle ID.
    return m_probes.value(bundleID, PlayerProbe {.bundleID = bundleID});
}

void MusicPlayerWatcher::updateProbe(
    const QString &bundleID, const std::function<void(PlayerProbe &)> &change)
{
    // Changes a copy and stores it only when it differs from the stored one. A player with no
    // stored probe is always stored, so its first update emits even when nothing changed.
    PlayerProbe changed = probe(bundleID);
    change(changed);
    const auto stored = m_probes.constFind(bundleID);
    if (stored != m_probes.cend() && *stored == changed)
        return;
    m_probes.insert(bundleID, changed);
    Q_EMIT m_model.probesChanged();
}

QList<PlayerStatus> MusicPlayerWatcher::playerStatuses() const
{
    QList<PlayerStatus> statuses;
    for (const QString &id : MusicModel::watchedPlayers) {
        const PlayerProbe p = probe(id);
        // Both watched players are listed in watchedPlayers order, including ones never probed.
        statuses.append({id, p.isRunning, p.automation});
    }
    return statuses;
}

QList<PlayerStatus> MusicPlayerWatcher::playersLackingPermission() const
{
    QList<PlayerStatus> lacking;
    for (const PlayerStatus &s : playerStatuses())
        if (s.isRunning && s.automation.kind != AutomationState::Kind::allowed)
            lacking.append(s);
    return lacking;
}

void MusicPlayerWatcher::updatePollTimer()
{
    // Only stored probes count, and the model must be active; otherwise any pending tick is
    // dropped.
    const bool anyRunning = std::ranges::any_of(m_probes, [](const PlayerProbe &p) { return p.isRunning; });
    if (m_model.m_active && anyRunning) {
        // An existing chain is kept, so ticks never double.
        if (!isPolling())
            schedulePollTick();
        return;
    }
    m_poll.cancel();
    m_poll = {};
}

void MusicPlayerWatcher::schedulePollTick()
{
    // Each tick schedules the next before rereading, giving one tick every 2.5 s. The reread may
    // cancel that new tick through updatePollTimer once no player runs.
    m_poll = m_model.m_ports->mainQueue.after(MusicModel::pollInterval, [self = QPointer(this)] {
        if (!self)
            return;
        self->schedulePollTick();
        self->rereadPlayers();
    });
}

void MusicPlayerWatcher::rereadPlayers()
{
    refreshRunningState();
    queryPlayer(MusicModel::spotifyID);
    queryPlayer(MusicModel::musicID);
}

void MusicPlayerWatcher::refreshRunningState()
{
    // Without ports the probes stay as they are.
    if (!m_model.m_ports)
        return;
    for (const QString &id : MusicModel::watchedPlayers) {
        const bool running = m_model.m_ports->scripting.isRunning(id);
        updateProbe(id, [&](PlayerProbe &p) { p.isRunning = running; });
        // A player found closed has its track cleared, but only if the election holds one for it.
        if (!running && m_model.m_election->playerTracks().contains(id))
            m_model.m_election->apply(NowPlayingSnapshot::nothing(), id, u"app fechado"_s);
    }
    updatePollTimer();
}

void MusicPlayerWatcher::queryPlayer(const QString &bundleID)
{
    // Only players already marked running by a launch, a notification or a running check are
    // queried.
    if (!m_model.m_ports || !probe(bundleID).isRunning)
        return;
    Scripting &scripting = m_model.m_ports->scripting;
    // The probe can be stale; a player found not running is marked so and not queried.
    if (!scripting.isRunning(bundleID)) {
        updateProbe(bundleID, [](PlayerProbe &p) { p.isRunning = false; });
        return;
    }
    // Permission is read before each query. Without it no script is sent, and the probe shows the
    // reason.
    const AutomationState automation = AutomationState::fromStatus(scripting.automationStatus(bundleID));
    updateProbe(bundleID, [&](PlayerProbe &p) { p.automation = automation; });
    if (automation.kind != AutomationState::Kind::allowed)
        return;
    const QDateTime at = m_model.now();
    // Each query gets the next number in m_querySent, and m_queryTaken keeps the newest number
    // used. For example, once reply 3 is taken, reply 2 arriving later is dropped because 3 > 2.
    const quint64 sequence = ++m_querySent[bundleID];
    AppleScriptRunner::run(scripting, PlayerQueryScripts::query(bundleID),
        [self = QPointer(this), generation = m_generation, sequence, bundleID, at](
            const AppleScriptRunner::Outcome &outcome) {
            // A reply that a stop() or a later reply overtook says nothing current.
            if (!self || self->m_generation != generation || self->m_queryTaken.value(bundleID) > sequence)
                return;
            // Recorded before the outcome is examined, so a failed reply also counts as taken.
            self->m_queryTaken.insert(bundleID, sequence);
            // The previous result is read before it is overwritten, to decide whether to log.
            const std::optional<ScriptResult> previous = self->probe(bundleID).lastScript;
            if (outcome.failed()) {
                // A failure without an error code is recorded with code 0.
                const int code = outcome.errorCode.value_or(0);
                self->updateProbe(bundleID, [&](PlayerProbe &p) {
                    p.lastScript = ScriptResult::failed(code);
                    p.lastScriptAt = at;
                    // A denied code in the reply marks the player denied, even though the check
                    // before sending passed.
                    if (code == AutomationState::deniedStatus)
                        p.automation = AutomationState::denied();
                });
                // Logs only a new failure: the first result, one after a success, or a changed
                // code. For example, codes 1, 1, 2 log twice.
                if (!previous || previous->ok || previous->code != code)
                    OrviLog::shared().error(MusicPlayerNames::logCategory,
                        u"consulta ao "_s + MusicPlayerNames::displayName(bundleID) + u" falhou: "_s
                            + DiagnosticsLog::sanitize(*outcome.errorMessage));
                return;
            }
            self->updateProbe(bundleID, [&](PlayerProbe &p) {
                p.lastScript = ScriptResult::success();
                p.lastScriptAt = at;
            });
            const QString label = u"consulta ao "_s + MusicPlayerNames::displayName(bundleID);
            const QString reply = outcome.output.value_or(QString());
            // The literal reply "stopped" is applied as an empty snapshot. Any other text is
            // parsed, told whether it came from Spotify, with the current time.
            if (reply == u"stopped"_s)
                self->m_model.m_election->apply(NowPlayingSnapshot::nothing(), bundleID, label);
            else
                self->m_model.m_election->apply(MusicScriptParser::parse(reply, bundleID,
                                                    bundleID == MusicModel::spotifyID, self->m_model.now()),
                    bundleID, label);
        });
}

void MusicPlayerWatcher::requestAutomation(const QString &bundleID)
{
    // Only the two watched players are asked, and only with ports.
    if (!m_model.m_ports || !MusicModel::watchedPlayers.contains(bundleID))
        return;
    // The answer arrives later and is dropped if the watcher is gone.
    m_model.m_ports->scripting.requestAutomation(bundleID, [self = QPointer(this), bundleID](qint32 status) {
        if (self)
            self->finishAutomationRequest(bundleID, status);
    });
}

void MusicPlayerWatcher::finishAutomationRequest(const QString &bundleID, qint32 status)
{
    const AutomationState state = AutomationState::fromStatus(status);
    updateProbe(bundleID, [&](PlayerProbe &p) { p.automation = state; });
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        u"pedido de Automação "_s + MusicPlayerNames::displayName(bundleID) + u": "_s
            + SystemPermissions::describe(status));
    // Allowed clears the status message and rereads at once, and denied sets a message. Any other
    // state changes only the probe.
    if (state.kind == AutomationState::Kind::allowed) {
        m_model.setStatusMessage(std::nullopt);
        rereadPlayers();
    } else if (state.kind == AutomationState::Kind::denied) {
        m_model.setStatusMessage(u"Automação negada para "_s + MusicPlayerNames::displayName(bundleID)
            + u". Libere nas configurações do computador."_s);
    }
}

void MusicPlayerWatcher::askForAutomation(const QString &bundleID)
{
    // For a player already denied, the Automation privacy pane opens instead of a new request.
    if (probe(bundleID).automation.kind == AutomationState::Kind::denied)
        m_model.m_ports->permissions.openPrivacyPane(u"Privacy_Automation"_s);
    else
        requestAutomation(bundleID);
}

} // namespace orvi
