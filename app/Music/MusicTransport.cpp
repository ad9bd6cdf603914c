/*
 * Sends transport and seek commands to the featured player as AppleScript through the model's
 * scripting port, after checking that the player runs and Automation is granted. Replies come back
 * asynchronously; each callback holds a QPointer and returns at once when this object is gone.
 * Success clears the status or seek notice and schedules rereads of the players. A seek shows the
 * target position at once through the election and the model, and restores the earlier track if
 * the script fails.
 */
#include "app/Music/MusicTransport.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "app/Music/MusicElection.hpp"
#include "app/Music/MusicPlayerNames.hpp"
#include "app/Music/MusicPlayerWatcher.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/NowPlaying/SeekMath.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

MusicTransport::MusicTransport(MusicModel &model)
    : m_model(model)
{
}

MusicTransport::~MusicTransport() = default;

void MusicTransport::transport(MusicModel::Transport command)
{
    // Maps each command onto the script verb passed to PlayerQueryScripts::command.
    switch (command) {
    case MusicModel::Transport::previousTrack:
        control(u"previous track"_s);
        break;
    case MusicModel::Transport::playPause:
        control(u"playpause"_s);
        break;
    case MusicModel::Transport::nextTrack:
        control(u"next track"_s);
        break;
    }
}

void MusicTransport::control(const QString &command)
{
    // Acts only when the model can control, which the dereference of the track and its bundle ID
    // relies on.
    if (m_model.canControl())
        control(command, *m_model.track()->sourceBundleID);
}

void MusicTransport::control(const QString &command, const QString &bundleID)
{
    const std::optional<QString> script = PlayerQueryScripts::command(bundleID, command);
    // No ports, or no script for this player and command, drops the command silently.
    if (!m_model.m_ports || !script)
        return;
    const QString name = MusicPlayerNames::displayName(bundleID);
    if (!m_model.m_ports->scripting.isRunning(bundleID)) {
        m_model.setStatusMessage(name + u" não está aberto."_s);
        return;
    }
    // Any nonzero status counts as not granted: the user is told and asked for Automation again.
    if (m_model.m_ports->scripting.automationStatus(bundleID) != 0) {
        m_model.setStatusMessage(u"Para controlar o "_s + name + u", libere a Automação e toque de novo."_s);
        m_model.m_players->askForAutomation(bundleID);
        return;
    }
    AppleScriptRunner::run(m_model.m_ports->scripting, *script,
        [self = QPointer(this), command, name](const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
            if (outcome.failed()) {
                OrviLog::shared().error(MusicPlayerNames::logCategory,
                    u"controle "_s + command + u" falhou: "_s
                        + DiagnosticsLog::sanitize(*outcome.errorMessage));
                self->m_model.setStatusMessage(u"Não consegui enviar o comando ao "_s + name + u'.');
                return;
            }
            self->m_model.setStatusMessage(std::nullopt);
            // Rereads after a delay so the players' new state is read rather than the old one.
            self->m_model.m_ports->mainQueue.after(MusicModel::commandRereadDelay, [self] {
                if (self)
                    self->m_model.m_players->rereadPlayers();
            });
        });
}

void MusicTransport::seek(double seconds)
{
    if (!m_model.m_ports)
        return;
    if (!m_model.canControl()) {
        m_model.setSeekNotice(MusicSeekCopy::unavailable);
        return;
    }
    // Copied so the failure callback can put the old track back.
    const NowPlayingTrack before = *m_model.track();
    const QString bundleID = *before.sourceBundleID;
    const QString name = MusicPlayerNames::displayName(bundleID);
    const double target = SeekMath::clampForSeek(seconds, before.duration);
    const QDateTime at = m_model.now();
    if (!m_model.m_ports->scripting.isRunning(bundleID)) {
        m_model.setSeekNotice(name + u" não está aberto."_s);
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"player fechado"_s), at};
        return;
    }
    if (m_model.m_ports->scripting.automationStatus(bundleID) != 0) {
        m_model.setSeekNotice(SeekMessages::userMessage(AutomationState::deniedStatus, name));
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"sem Automação"_s), at};
        m_model.m_players->askForAutomation(bundleID);
        return;
    }
    const std::optional<QString> script = SeekScript::source(bundleID, target);
    if (!script) {
        m_model.setSeekNotice(MusicSeekCopy::unavailable);
        m_lastSeek = SeekRecord {name, target, SeekOutcome::blocked(u"player sem suporte"_s), at};
        return;
    }
    // The jumped copy restarts elapsed time at the target from now, so the bar moves before the
    // reply arrives.
    NowPlayingTrack jumped = before;
    jumped.elapsedAtReference = target;
    jumped.referenceDate = at;
    m_model.m_election->setPlayerTrack(bundleID, jumped);
    m_model.setTrack(jumped);
    // The seek filter gets the target, time, play state and track identity; the failure path
    // cancels it.
    m_seekFilter.begin(target, at, before.isPlaying, before.identity());
    AppleScriptRunner::run(m_model.m_ports->scripting, *script,
        [self = QPointer(this), before, bundleID, name, target](const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
            if (outcome.failed()) {
                // A failure without a code is passed to the message lookup as 0.
                const int code = outcome.errorCode.value_or(0);
                OrviLog::shared().error(MusicPlayerNames::logCategory,
                    u"seek falhou: "_s + DiagnosticsLog::sanitize(*outcome.errorMessage));
                self->m_seekFilter.cancel();
                self->m_model.m_election->setPlayerTrack(bundleID, before);
                self->m_model.setTrack(before);
                self->m_model.setSeekNotice(SeekMessages::userMessage(code, name));
                self->m_lastSeek = SeekRecord {name, target, SeekOutcome::failed(code), self->m_model.now()};
                // A denied reply marks the player's probe denied, so the permission steps then
                // open the settings instead of asking.
                if (code == AutomationState::deniedStatus)
                    self->m_model.m_players->updateProbe(
                        bundleID, [](PlayerProbe &p) { p.automation = AutomationState::denied(); });
                return;
            }
            self->m_model.setSeekNotice(std::nullopt);
            self->m_lastSeek = SeekRecord {name, target, SeekOutcome::ok(), self->m_model.now()};
            // One reread is scheduled for each listed delay.
            for (const double delay : MusicModel::seekRereadDelays)
                self->m_model.m_ports->mainQueue.after(delay, [self] {
                    if (self)
                        self->m_model.m_players->rereadPlayers();
                });
        });
}

} // namespace orvi
