/*
 * Carries out a planned cover click. Activating an app and focusing a Safari tab both end in
 * activate(), which tries to raise the player, then launches it from its desktop entry, then
 * activates a running instance. Each attempt writes a CoverOpenRecord holding the time, the bundle
 * id, the method and whether this app was in front. The record starts as pending, and finish()
 * later fills in the result and calls done.
 */
#include "app/Music/MusicAppOpener.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/MediaSources/SafariScripts.hpp"
#include "platform/Clock.hpp"
#include "platform/PlayerLauncher.hpp"
#include "platform/Workspace.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString category = u"musica"_s;
} // namespace

MusicAppOpener::MusicAppOpener(
    PlayerLauncher &launcher, Workspace &workspace, Clock &clock, Scripting *scripting)
    : m_launcher(launcher)
    , m_workspace(workspace)
    , m_clock(clock)
    , m_scripting(scripting)
{
}

// True when the front application's pid is this process's own; false when no front application is
// known.
bool MusicAppOpener::orviIsActive() const
{
    const auto front = m_workspace.frontApplication();
    return front && front->pid == m_workspace.ownPid();
}

void MusicAppOpener::perform(const MusicOpenAction &action, std::function<void()> done)
{
    switch (action.kind) {
    case MusicOpenAction::Kind::activateApp:
        OrviLog::shared().log(
            category, u"clique na capa: abrindo "_s + MusicOpenPlanner::appName(action).value_or(u"app"_s));
        return activate(action.bundleID, CoverOpenMethod::openApplication, std::move(done));
    case MusicOpenAction::Kind::focusSafariTab:
        OrviLog::shared().log(category, u"clique na capa: trazendo a aba do Safari"_s);
        return focusSafariTab(action.windowID, action.tabIndex, std::move(done));
    case MusicOpenAction::Kind::none:
        // An action with nothing to open records a failure at once and never calls done.
        m_lastRecord = CoverOpenRecord {m_clock.now(), std::nullopt, CoverOpenMethod::none,
            CoverOpenResult::failed(u"sem fonte"_s), orviIsActive()};
        return;
    }
}

void MusicAppOpener::activate(const QString &bundleID, CoverOpenMethod method, std::function<void()> done)
{
    m_lastRecord
        = CoverOpenRecord {m_clock.now(), bundleID, method, CoverOpenResult::pending(), orviIsActive()};
    // The callback captures this, so the opener must outlive the launcher's reply.
    m_launcher.raise(bundleID, [this, bundleID, done = std::move(done)](const PlayerLauncher::Raise &raise) {
        // Raised and failed are final; any other outcome falls through to launching or activating.
        if (raise.kind == PlayerLauncher::Raise::Kind::raised)
            return finish(CoverOpenResult::ok(), done);
        if (raise.kind == PlayerLauncher::Raise::Kind::failed) {
            const QString reason = DiagnosticsLog::sanitize(raise.reason);
            OrviLog::shared().error(category, u"abrir app falhou: "_s + reason);
            return finish(CoverOpenResult::failed(reason), done);
        }
        if (m_launcher.hasDesktopEntry(bundleID)) {
            // When a desktop entry exists, the launch result is final and the steps below are
            // skipped.
            return m_launcher.launch(bundleID, [this, done](const std::optional<QString> &failure) {
                if (!failure)
                    return finish(CoverOpenResult::ok(), done);
                const QString reason = DiagnosticsLog::sanitize(*failure);
                OrviLog::shared().error(category, u"abrir app falhou: "_s + reason);
                finish(CoverOpenResult::failed(reason), done);
            });
        }
        // The method is rewritten so the diagnostics record shows the path that actually ran.
        if (m_lastRecord)
            m_lastRecord->method = CoverOpenMethod::runningActivate;
        const std::optional<bool> accepted = m_launcher.activateRunning(bundleID);
        // No answer means no running instance was found; a false answer means activation was
        // refused.
        if (!accepted) {
            OrviLog::shared().log(category, u"abrir app: não achei o app "_s + bundleID);
            return finish(CoverOpenResult::failed(u"app não encontrado"_s), done);
        }
        finish(*accepted ? CoverOpenResult::ok() : CoverOpenResult::failed(u"activate recusado"_s), done);
    });
}

void MusicAppOpener::focusSafariTab(qint64 windowID, qint64 tabIndex, std::function<void()> done)
{
    const QString safari = SafariScripts::bundleID;
    // Falls back to plain activation when there is no scripting port, Safari is not running, or
    // the automation status is nonzero, so permission is never requested from here.
    if (!m_scripting || !m_scripting->isRunning(safari) || m_scripting->automationStatus(safari) != 0)
        return activate(safari, CoverOpenMethod::safariTab, std::move(done));
    AppleScriptRunner::run(*m_scripting, SafariScripts::focusTabScript(windowID, tabIndex),
        [this, safari, done = std::move(done)](const AppleScriptRunner::Outcome &outcome) mutable {
            if (outcome.failed())
                OrviLog::shared().log(category,
                    u"abrir aba do Safari falhou ("_s + QString::number(outcome.errorCode.value_or(0))
                        + u"); só ativando o Safari"_s);
            // Safari is activated whether or not the script succeeded; a failure only adds a log
            // line with its error code, or 0 when the code is absent.
            activate(safari, CoverOpenMethod::safariTab, std::move(done));
        });
}

void MusicAppOpener::finish(const CoverOpenResult &result, const std::function<void()> &done)
{
    // Only the result changes; the record keeps its start time and method.
    if (m_lastRecord)
        m_lastRecord->result = result;
    if (done)
        done();
}

} // namespace orvi
