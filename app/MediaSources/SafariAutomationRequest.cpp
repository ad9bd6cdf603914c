/*
 * Runs the Automation request for the provider that owns it. request either records that the
 * browser is closed and completes at once, or brings the program forward and asks the system.
 * finishAutomationRequest takes clear answers as they are and checks any other answer with a
 * window-count script. applyAutomationState then publishes the diagnosis, clears the notice and,
 * while the reader is on, hands the completion to a scan. Each async answer holds a QPointer, so
 * if the request is destroyed first, the answer is dropped and its completion never runs.
 */
#include "app/MediaSources/SafariAutomationRequest.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "app/MediaSources/SafariTabScanner.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/System/SystemPermissions.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

SafariAutomationRequest::SafariAutomationRequest(SafariMediaProvider &provider)
    : m_provider(provider)
{
}

SafariAutomationRequest::~SafariAutomationRequest() = default;

void SafariAutomationRequest::request(std::function<void()> completion)
{
    // With the browser closed, no question is asked; the diagnosis is marked appNotRunning and the
    // completion still runs, so a caller waiting on it is not left hanging.
    if (!m_provider.safariRunning()) {
        SafariDiagnosis d = m_provider.m_diagnosis;
        d.optInEnabled = m_provider.m_enabled;
        d.safariRunning = false;
        d.automation = AutomationState::appNotRunning();
        m_provider.setDiagnosis(d);
        m_provider.setNotice(u"Abra o Safari e tente de novo (o Orvi não abre o Safari sozinho)."_s);
        OrviLog::shared().log(
            SafariMediaProvider::logCategory, u"pedido de Automação Safari adiado: Safari fechado"_s);
        if (completion)
            completion();
        return;
    }
    if (m_provider.m_activate)
        m_provider.m_activate();
    m_provider.m_scripting.requestAutomation(SafariScripts::bundleID,
        [self = QPointer(this), completion = std::move(completion)](qint32 answer) mutable {
            if (self)
                self->finishAutomationRequest(answer, std::move(completion));
        });
}

void SafariAutomationRequest::finishAutomationRequest(qint32 answer, std::function<void()> completion)
{
    const AutomationState state = AutomationState::fromStatus(answer);
    const QString text = SystemPermissions::describe(answer);
    // Status 0, the denied status, or a browser that has closed since the request counts as final;
    // any other value is checked by the script before it is published.
    if (answer == 0 || answer == AutomationState::deniedStatus || !m_provider.safariRunning())
        return applyAutomationState(state, text, std::move(completion));
    // An unclear answer is checked by one harmless script.
    AppleScriptRunner::run(m_provider.m_scripting, SafariScripts::countWindowsScript(),
        [self = QPointer(this), text, completion = std::move(completion)](
            const AppleScriptRunner::Outcome &outcome) mutable {
            if (!self)
                return;
            // A successful run maps as no error code (nullopt), and a failed run that carries no
            // code maps as 0.
            const AutomationState checked = SafariAutomationMapper::state(
                outcome.failed() ? std::optional<qint64>(outcome.errorCode.value_or(0)) : std::nullopt);
            // The log keeps the system's description and appends the checked label, as
            // "<description>; count windows: <label>".
            self->applyAutomationState(
                checked, text + u"; count windows: "_s + checked.label(), std::move(completion));
        });
}

void SafariAutomationRequest::applyAutomationState(
    const AutomationState &state, const QString &text, std::function<void()> completion)
{
    OrviLog::shared().log(SafariMediaProvider::logCategory, u"pedido de Automação Safari: "_s + text);
    SafariDiagnosis d = m_provider.m_diagnosis;
    d.optInEnabled = m_provider.m_enabled;
    // The running flag is read again now, since the browser may have quit while the system was
    // asking.
    d.safariRunning = m_provider.safariRunning();
    d.automation = state;
    m_provider.setDiagnosis(d);
    m_provider.setNotice(std::nullopt);
    // This scan runs even while JavaScript is latched.
    if (m_provider.m_enabled)
        return m_provider.m_scanner->scan(std::move(completion));
    // With the reader off, no scan starts and the completion runs directly.
    if (completion)
        completion();
}

} // namespace orvi
