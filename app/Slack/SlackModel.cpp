/*
 * Drives the Slack badge. refresh takes the trust and running flags on the main thread; on the
 * background queue it then probes accessibility, walks the Dock and reads the signing. The
 * resulting Reading is posted back to finish, which stores the diagnosis facts and hands the items
 * to apply to find Slack and compute the badge state. start and schedule repeat refresh every
 * pollSeconds; a generation counter lets stop invalidate timers already pending. publish rebuilds
 * the steps and summary models and emits stateChanged, the notify signal of every changing
 * property.
 */
#include "app/Slack/SlackModel.hpp"

#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Slack/SlackAXInspector.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Slack/SlackAXReport.hpp"
#include "core/Slack/SlackDockMatcher.hpp"
#include "platform/Clock.hpp"
#include "platform/DockAccessibility.hpp"
#include "platform/Permissions.hpp"
#include "platform/WorkerQueue.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString logCategory = u"slack"_s;

// Names the probe result for the diagnosis line; "other" carries its code, so code 7 gives
// "other(7)".
QString probeText(const AXProbeResult &probe)
{
    switch (probe.kind) {
    case AXProbeResult::Kind::success:
        return u"success"_s;
    case AXProbeResult::Kind::apiDisabled:
        return u"apiDisabled"_s;
    case AXProbeResult::Kind::noTarget:
        return u"noTarget"_s;
    case AXProbeResult::Kind::other:
        break;
    }
    return u"other("_s + QString::number(probe.code) + u')';
}
} // namespace

// Everything a background pass gathers, copied back to the main thread as one value.
struct SlackModel::Reading {
    bool trusted = false;
    bool running = false;
    AXProbeResult probe;
    SlackAXFacts facts;
    SlackAXReportContext context;
    AccessibilityVerdict verdict = AccessibilityVerdict::notGranted;
    QList<DockItemInfo> items;
};

SlackModel::SlackModel(SlackServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Publishes once, so the models and bindings start from the initial noBadge state.
    publish();
}

SlackModel::~SlackModel()
{
    m_timer.cancel();
}

void SlackModel::refresh(bool userInitiated)
{
    // A user-initiated refresh records the attempt before the busy check, so guidance and the
    // restart offer update even while a pass is running.
    if (userInitiated && !m_attempted) {
        m_attempted = true;
        publish();
    }
    // Only one pass runs at a time; a refresh that arrives while busy is dropped, not queued.
    if (m_busy)
        return;
    m_busy = true;
    const bool trusted = m_services.permissions.isAccessibilityTrusted();
    const bool running = isSlackRunning();
    // The guarded pointer lets the posted result be dropped if the model is destroyed before it
    // arrives.
    QPointer<SlackModel> self(this);
    Permissions *permissions = &m_services.permissions;
    DockAccessibility *dock = &m_services.dock;
    AppSigningProbe *signing = &m_services.signing;
    MainQueue *mainQueue = &m_services.mainQueue;
    const AppIdentity identity = m_services.identity;
    m_services.background.run([=] {
        Reading reading;
        reading.trusted = trusted;
        reading.running = running;
        reading.probe = permissions->accessibilityProbe();
        // The single trust flag is passed as both trust answers.
        SlackAXInspector::Result walk = SlackAXInspector::inspect(*dock, trusted, trusted, running);
        reading.facts = walk.facts;
        reading.context = identity.context(*signing);
        reading.verdict = AccessibilityDiagnosis::evaluate(trusted, reading.probe);
        // Items reach apply only when the verdict is usable and Slack runs; otherwise apply gets
        // an empty list and the badge state is decided from the flags alone.
        if (AccessibilityVerdicts::isUsable(reading.verdict) && running)
            reading.items = walk.items;
        mainQueue->post([self, reading] {
            if (self)
                self->finish(reading);
        });
    });
}

void SlackModel::finish(const Reading &reading)
{
    // Clearing busy here lets the next refresh start a new pass.
    m_busy = false;
    m_lastTrustedFlag = reading.trusted;
    m_lastProbe = reading.probe;
    m_axFacts = reading.facts;
    m_axContext = reading.context;
    m_verdict = reading.verdict;
    // apply receives whether the verdict is usable, not the raw trust flag.
    apply(AccessibilityVerdicts::isUsable(reading.verdict), reading.running, reading.items);
}

void SlackModel::apply(bool trusted, bool running, const QList<DockItemInfo> &items)
{
    QStringList titles;
    QList<std::optional<QString>> bundleIDs;
    for (const DockItemInfo &item : items) {
        titles.append(item.title);
        bundleIDs.append(item.bundleID);
    }
    const std::optional<SlackDockMatcher::Match> match = SlackDockMatcher::pick(titles, bundleIDs);
    // The pointer refers into items and is used only within this call.
    const DockItemInfo *slack = match ? &items[match->index] : nullptr;
    m_state = SlackBadgeState::evaluate(trusted, running, items.size(), slack != nullptr,
        slack ? slack->statusLabel : std::nullopt,
        slack ? std::optional<int>(slack->statusLabelError) : std::nullopt);
    m_lastCheck = m_services.clock.now();
    publish();

    // A line is logged only when it differs from the last one, so a steady state is written once
    // rather than every 3 s.
    const QString line = m_state.debugText() + u" (itens do Dock: "_s + QString::number(items.size())
        + u"); "_s + accessibilityDiagnosticText();
    if (line != m_lastLogged) {
        m_lastLogged = line;
        OrviLog::shared().log(logCategory, line);
    }
}

void SlackModel::start()
{
    // Calling start while polling does nothing, so no second timer chain begins.
    if (isPolling())
        return;
    refresh(false);
    // Pre-incrementing gives the new chain a generation that no older timer holds.
    schedule(++m_timerGeneration);
}

void SlackModel::stop()
{
    // Besides cancelling the timer, raising the generation makes any callback already queued
    // return without refreshing.
    m_timer.cancel();
    m_timer = {};
    ++m_timerGeneration;
}

void SlackModel::schedule(quint64 generation)
{
    QPointer<SlackModel> self(this);
    m_timer = m_services.mainQueue.after(pollSeconds, [self, generation] {
        // A callback from an older chain, or one whose model is gone, ends the chain here;
        // otherwise it refreshes and re-arms with the same generation.
        if (!self || generation != self->m_timerGeneration)
            return;
        self->refresh(false);
        self->schedule(generation);
    });
}

void SlackModel::requestAccessibility()
{
    // Marking the attempt changes what guidance and the restart offer show.
    m_attempted = true;
    m_services.permissions.openPrivacyPane(u"Privacy_Accessibility"_s);
    OrviLog::shared().log(logCategory, u"pedido de Acessibilidade aberto"_s);
    publish();
}

void SlackModel::openSlack()
{
    m_services.dock.openApplication(SlackDockMatcher::bundleID);
}

void SlackModel::openNotificationSettings()
{
    m_services.dock.openSettingsPage(
        QUrl(u"x-apple.systempreferences:com.apple.Notifications-Settings.extension"_s));
}

void SlackModel::copyStepByStep()
{
    const QString text = u"Orvi — diagnóstico do Slack/Acessibilidade\n\n"_s + accessibilityDiagnosticText()
        + u'\n' + stepByStepLines().join(u'\n');
    // Without a clipboard writer, nothing is copied.
    if (m_services.writeClipboard)
        AppDiagnostics::copyToClipboard(text, m_services.writeClipboard);
}

void SlackModel::restartOrvi()
{
    OrviLog::shared().log(
        logCategory, u"reiniciando o Orvi (pedido do usuário) para o macOS reavaliar a Acessibilidade"_s);
    if (m_services.relaunch)
        m_services.relaunch();
}

bool SlackModel::isSlackRunning() const
{
    // An exact bundle id match on any application returns first; only after that are the looser id
    // and name checks tried.
    const QList<DesktopApplication> apps = m_services.dock.runningApplications();
    for (const DesktopApplication &app : apps)
        if (app.bundleID == SlackDockMatcher::bundleID)
            return true;
    for (const DesktopApplication &app : apps)
        if (SlackDockMatcher::isSlackBundleID(app.bundleID) || SlackDockMatcher::isSlackTitle(app.name))
            return true;
    return false;
}

QString SlackModel::accessibilityDiagnosticText() const
{
    return u"AXIsProcessTrusted="_s + (m_lastTrustedFlag ? u"sim"_s : u"não"_s) + u"; chamada real ao Dock="_s
        + probeText(m_lastProbe) + u"; veredito: "_s + AccessibilityVerdicts::label(m_verdict);
}

QStringList SlackModel::stepByStepLines() const
{
    // Before the first pass finishes there are no facts, so a placeholder line is shown instead.
    if (!m_axFacts || !m_axContext)
        return {u"(ainda não verificado)"_s};
    return SlackAXReport::render(*m_axFacts, *m_axContext, m_lastCheck, m_services.timeZone);
}

QStringList SlackModel::summaryLines() const
{
    if (!m_axFacts || !m_axContext)
        return {};
    return SlackAXReport::summary(*m_axFacts, *m_axContext);
}

QString SlackModel::moduleSummary() const
{
    return (isPolling() ? u"lendo o Dock a cada 3 s"_s : u"desligado"_s) + u"; estado: "_s
        + m_state.debugText() + u"; "_s + accessibilityDiagnosticText() + u"\n      "_s
        + stepByStepLines().join(u"\n      "_s);
}

QString SlackModel::countText() const
{
    if (m_state.kind != SlackBadgeState::Kind::count)
        return {};
    // A capped count gets a "+", so a count of 3 that is capped shows "3+".
    return QString::number(m_state.count) + (m_state.capped ? u"+"_s : QString());
}

QString SlackModel::title() const
{
    // With a staleGrant verdict, needsAccessibility gets this title instead of the state's own
    // message.
    if (m_state.kind == SlackBadgeState::Kind::needsAccessibility
        && m_verdict == AccessibilityVerdict::staleGrant)
        return u"Acessibilidade ligada, mas o macOS não valeu"_s;
    return m_state.message();
}

QString SlackModel::detail() const
{
    switch (m_state.kind) {
    case SlackBadgeState::Kind::needsAccessibility:
        return u"O Orvi lê só o número do selo do Slack no Dock. Não lê o conteúdo do Slack e nada sai do seu Mac."_s;
    case SlackBadgeState::Kind::slackNotRunning:
        return u"Abra o Slack para o Orvi contar as mensagens não lidas."_s;
    case SlackBadgeState::Kind::readFailed:
        return u"A leitura do Dock falhou. Isso não quer dizer que você está sem mensagens."_s;
    case SlackBadgeState::Kind::noBadge:
        return u"O Orvi lê o selo do Slack no Dock a cada 3 segundos. Sem selo = 0."_s;
    case SlackBadgeState::Kind::slackNotInDock:
        return u"O Slack está aberto, mas o Orvi não achou o ícone dele no Dock."_s;
    default:
        break;
    }
    return u"O Orvi verifica o Dock a cada 3 segundos."_s;
}

bool SlackModel::offersRestart() const
{
    return AccessibilityDiagnosis::offersRestart(m_verdict, m_attempted);
}

QString SlackModel::guidance() const
{
    return AccessibilityDiagnosis::guidance(m_verdict, m_attempted).value_or(QString());
}

void SlackModel::publish()
{
    QStringList numbered;
    // Each step is numbered from the list's size so far, giving "1. ", "2. " and so on.
    for (const QString &step : m_state.steps())
        numbered.append(QString::number(numbered.size() + 1) + u". "_s + step);
    m_steps.setLines(numbered);
    m_summary.setLines(summaryLines());
    Q_EMIT stateChanged();
}

} // namespace orvi
