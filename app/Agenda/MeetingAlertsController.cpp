/*
 * Derives the next meeting, its banner sentence and the menu-bar text from the samples set by the
 * agenda, recomputed on a 15-second timer. It also keeps meeting notifications in the scheduler
 * matching MeetingAlertPlanner's plan. The scheduler answers asynchronously, first with its
 * pending ids and then per added alert. Each answer carries the m_generation current when it was
 * asked and is dropped if a newer plan, start or stop has bumped the counter since. m_lastPlanIDs
 * holds the last plan sent, so unchanged plans are not re-sent unless forced.
 */
#include "app/Agenda/MeetingAlertsController.hpp"

#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Agenda/MeetingLinkValidator.hpp"
#include "core/Agenda/MeetingTitleTruncator.hpp"
#include "core/Agenda/MenuBarMeetingText.hpp"
#include "core/Agenda/NextMeetingSelector.hpp"
#include "core/Agenda/RemainingTimeFormatter.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/NotificationScheduler.hpp"

#include <QSet>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kAlertsCategory = u"notificacoes"_s;

// Each alert becomes a clickable notification with sound and a single join action. Its URL goes
// into userInfo under the router's key, so the router can open the link when the action or
// notification is used.
NotificationRequest requestFor(const PlannedAlert &alert)
{
    NotificationRequest request;
    request.title = alert.title;
    request.body = alert.body;
    request.category = MeetingAlertPlanner::categoryIdentifier;
    request.actions = {{MeetingAlertPlanner::joinActionIdentifier, u"Entrar"_s}};
    request.clickable = true;
    request.userInfo = {{QString(NotificationRouter::urlKey), alert.url}};
    request.sound = true;
    return request;
}
} // namespace

MeetingAlertsController::MeetingAlertsController(MeetingAlertsServices services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_timer(std::make_unique<WorkItem>())
{
    // The services hold the router by reference, so this replaces the check on the shared router
    // that every link opened through it passes.
    m_services.router.isSafeMeetingLink
        = [](const QString &link) { return MeetingLinkValidator::isSafe(link); };
}

MeetingAlertsController::~MeetingAlertsController()
{
    m_timer->cancel();
}

void MeetingAlertsController::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Bumping the generation makes any scheduler answer still in flight from the previous phase be
    // ignored.
    ++m_generation;
    if (!active) {
        m_timer->cancel();
        m_samples.clear();
        removeAllPending();
        m_lastPlanIDs.clear();
        setScheduledCount(0);
    } else {
        // The authorization answer arrives later and forces a reschedule, which sends the first
        // plan of this activation.
        refreshAuthorization();
        scheduleTick();
    }
    // Inactive, the next meeting is nullopt, so this clears the banner, the sentence and the menu
    // text.
    tick();
}

void MeetingAlertsController::scheduleTick()
{
    const std::weak_ptr<int> alive = m_alive;
    *m_timer = m_services.mainQueue.after(tickInterval, [this, alive] {
        if (alive.expired())
            return;
        scheduleTick();
        tick();
    });
}

void MeetingAlertsController::tick()
{
    const QDateTime now = m_services.clock.now();
    const MeetingBarSettings settings = m_services.tools.meetings();
    const std::optional<MeetingSample> next
        = m_active ? NextMeetingSelector::next(m_samples, now, settings.lookaheadHours) : std::nullopt;
    QString sentence;
    std::optional<QString> menuText;
    if (next) {
        // Seconds until the start, for example a meeting 5 minutes ahead gives 300.0.
        const double untilStart = double(now.msecsTo(next->start)) / 1000.0;
        sentence = MeetingTitleTruncator::truncate(next->title, sentenceTitleChars) + u" · "_s
            + RemainingTimeFormatter::sentence(untilStart);
        // With the setting off, menuText stays nullopt. A switch from text to nullopt is still a
        // change, so the listener is told to clear it.
        if (settings.showTextInMenuBar)
            menuText = MenuBarMeetingText::make(next->title, next->start, now, settings.titleMaxChars);
    }
    if (next != m_nextMeeting) {
        m_nextMeeting = next;
        Q_EMIT nextMeetingChanged();
    }
    if (sentence != m_nextSentence) {
        m_nextSentence = sentence;
        Q_EMIT nextSentenceChanged();
    }
    if (menuText != m_menuText) {
        m_menuText = menuText;
        if (onMenuTextChanged)
            onMenuTextChanged(m_menuText);
    }
}

void MeetingAlertsController::refreshAuthorization()
{
    const std::weak_ptr<int> alive = m_alive;
    m_services.router.authorizationStatus([this, alive](const QString &text, bool usable) {
        if (alive.expired())
            return;
        if (text != m_authorizationText) {
            m_authorizationText = text;
            Q_EMIT authorizationTextChanged();
        }
        // A forced reschedule follows, so a change of permission is applied even when the plan's
        // ids are the same as before.
        m_authorized = usable;
        rescheduleAlerts(true);
    });
}

void MeetingAlertsController::rescheduleAlerts(bool force)
{
    // Without a usable router, nothing is sent or removed, and m_lastPlanIDs is left as it was.
    if (!m_services.router.isAvailable())
        return;
    const MeetingBarSettings settings = m_services.tools.meetings();
    if (settings.alertsEnabled && m_active && m_authorized) {
        const QList<PlannedAlert> plan
            = MeetingAlertPlanner::plan(m_samples, m_services.clock.now(), settings.leadMinutes,
                MeetingAlertPlanner::defaultMaxPending, MeetingAlertPlanner::defaultHorizon);
        QStringList ids;
        for (const PlannedAlert &alert : plan)
            ids.append(alert.identifier);
        // The plan's identity is its list of ids. An unforced call with the same ids as the last
        // plan sent changes nothing.
        if (!force && ids == m_lastPlanIDs)
            return;
        m_lastPlanIDs = ids;
        const quint64 generation = ++m_generation;
        const std::weak_ptr<int> alive = m_alive;
        m_services.scheduler.pendingIdentifiers([this, alive, plan, generation](const QStringList &pending) {
            // A newer plan or a stop came in the meantime: this answer no longer says what to do.
            if (alive.expired() || generation != m_generation)
                return;
            applyPlan(pending, plan, generation);
        });
        return;
    }
    // Alerts are off, the controller is inactive or permission is missing. Pending meeting alerts
    // are removed once, when a plan exists or when forced, and the generation bump drops schedule
    // answers still in flight.
    if (force || !m_lastPlanIDs.isEmpty()) {
        ++m_generation;
        removeAllPending();
        m_lastPlanIDs.clear();
        setScheduledCount(0);
    }
}

void MeetingAlertsController::applyPlan(
    const QStringList &pending, const QList<PlannedAlert> &plan, quint64 generation)
{
    // removals are pending ids no longer planned and additions are planned alerts not yet pending.
    const auto [removals, additions] = MeetingAlertPlanner::diff(pending, plan);
    if (!removals.isEmpty())
        m_services.scheduler.remove(removals);
    // Alerts of the plan that are already waiting count at once; the new ones once accepted.
    setScheduledCount(int(plan.size() - additions.size()));
    const std::weak_ptr<int> alive = m_alive;
    for (const PlannedAlert &alert : additions) {
        m_services.scheduler.schedule({alert.identifier, alert.fireDate, requestFor(alert)},
            [this, alive, generation, id = alert.identifier](std::optional<QString> error) {
                if (alive.expired())
                    return;
                if (generation != m_generation) {
                    // Accepted for a plan that is gone: it must not outlive it.
                    if (!error && !m_lastPlanIDs.contains(id))
                        m_services.scheduler.remove({id});
                    return;
                }
                if (error) {
                    OrviLog::shared().error(kAlertsCategory, u"não consegui agendar alerta: "_s + *error);
                    // The same plan is sent again next time, so the refused alert is tried again.
                    m_lastPlanIDs.clear();
                    return;
                }
                setScheduledCount(m_scheduledCount + 1);
            });
    }
    if (!removals.isEmpty() || !additions.isEmpty())
        OrviLog::shared().log(kAlertsCategory,
            u"alertas de reunião: +%1 -%2 (total %3)"_s.arg(additions.size())
                .arg(removals.size())
                .arg(plan.size()));
}

// Only ids with the meeting prefix are removed, so other notifications waiting in the scheduler
// stay. The callback touches only the scheduler, which outlives the controller, so it needs no
// liveness check.
void MeetingAlertsController::removeAllPending()
{
    if (!m_services.router.isAvailable())
        return;
    NotificationScheduler &scheduler = m_services.scheduler;
    scheduler.pendingIdentifiers([&scheduler](const QStringList &pending) {
        QStringList meetings;
        for (const QString &id : pending)
            if (id.startsWith(MeetingAlertPlanner::identifierPrefix))
                meetings.append(id);
        if (!meetings.isEmpty())
            scheduler.remove(meetings);
    });
}

void MeetingAlertsController::setScheduledCount(int count)
{
    // Skips the signal when the count is unchanged, as when a plan is re-applied with nothing new.
    if (count == m_scheduledCount)
        return;
    m_scheduledCount = count;
    Q_EMIT scheduledCountChanged();
}

QString MeetingAlertsController::diagnosticText() const
{
    const MeetingBarSettings settings = m_services.tools.meetings();
    // For example, with the menu text on, an 8-hour window, a next meeting and alerts 5 minutes
    // before with 2 scheduled, it reads "reunião na barra: sim; janela 8 h; próxima reunião com
    // link: sim; alertas ligados (5 min antes; 2 agendados); notificações: …".
    QString text = u"reunião na barra: "_s + (settings.showTextInMenuBar ? u"sim"_s : u"não"_s)
        + u"; janela "_s + QString::number(settings.lookaheadHours) + u" h; próxima reunião com link: "_s
        + (m_nextMeeting ? u"sim"_s : u"não"_s) + u"; alertas "_s;
    if (settings.alertsEnabled)
        text += u"ligados ("_s + QString::number(settings.leadMinutes) + u" min antes; "_s
            + QString::number(m_scheduledCount) + u" agendados)"_s;
    else
        text += u"desligados"_s;
    return text + u"; notificações: "_s + m_authorizationText;
}

QString MeetingAlertsController::islandLabel() const
{
    if (!m_nextMeeting)
        return {};
    // For example, a meeting starting at 14:05 local time titled "Daily" gives "14:05 Daily".
    return m_nextMeeting->start.toLocalTime().toString(u"HH:mm"_s) + u' ' + m_nextMeeting->title;
}

void MeetingAlertsController::joinNextMeeting()
{
    // The raw URL goes to the router, whose link check was set in the constructor to the agenda's
    // validator.
    if (m_nextMeeting && m_nextMeeting->link)
        m_services.router.openMeetingLink(m_nextMeeting->link->url);
}

} // namespace orvi
