/*
 * Builds the agenda from the calendar store: it asks for read access, tracks the authorization as
 * a State with a matching AgendaScreen, and, once ready, reads the next 48 hours of events. Each
 * reload fills two lists from the same events. The first three events within 12 hours go to
 * UpcomingEventsListModel for the tab, and every event becomes a MeetingSample for
 * MeetingAlertsController. start() wires the calendar's change callback and a 30-second timer to
 * reload(), and stop() undoes both. Async answers are dropped once m_alive is gone, which happens
 * when the model is destroyed.
 */
#include "app/Agenda/AgendaModel.hpp"

#include "core/Agenda/MeetingLinkFinder.hpp"
#include "core/Agenda/MeetingLinkValidator.hpp"
#include "core/Agenda/StableHash.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/CalendarStore.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Permissions.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kCategory = u"agenda"_s;
} // namespace

// m_services is declared before m_meetings, so it is already moved in when m_meetings copies its
// meetings services from it.
AgendaModel::AgendaModel(AgendaServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_meetings(m_services.meetings)
    , m_now(m_services.meetings.clock.now())
    , m_timer(std::make_unique<WorkItem>())
{
    // The tab borrows both; QML must never delete them.
    QQmlEngine::setObjectOwnership(&m_meetings, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_events, QQmlEngine::CppOwnership);
}

AgendaModel::~AgendaModel()
{
    // The calendar callback captures this without a liveness check, so it must be cleared here
    // when start() installed it.
    m_timer->cancel();
    if (m_started)
        m_services.calendar.onChanged = nullptr;
}

void AgendaModel::start()
{
    // A repeated start() is a no-op, so only one timer chain and one callback exist.
    if (m_started)
        return;
    m_started = true;
    // The alerts controller is activated before authorization, so the samples that the first
    // reload hands it are acted on.
    m_meetings.setActive(true);
    // Passing true lets a first run with an undecided status raise the system prompt right away.
    updateAuthorization(true);
    m_services.calendar.onChanged = [this] { reload(); };
    scheduleReload();
}

void AgendaModel::scheduleReload()
{
    // A timer that fires after destruction sees the weak pointer expired, because m_alive dies
    // with the model.
    const std::weak_ptr<int> alive = m_alive;
    *m_timer = m_services.meetings.mainQueue.after(reloadInterval, [this, alive] {
        if (alive.expired())
            return;
        // The next tick is armed before reloading, so the 30-second chain continues whether or not
        // this reload has anything to read.
        scheduleReload();
        // When the state is not ready, reload() returns at once, so this line is what keeps now()
        // moving.
        m_now = m_services.meetings.clock.now();
        reload();
    });
}

void AgendaModel::stop()
{
    m_timer->cancel();
    if (m_started)
        m_services.calendar.onChanged = nullptr;
    m_started = false;
    m_events.setEvents({}, m_now, m_services.calendar.calendar());
    setState(State::off);
    m_meetings.setActive(false);
}

void AgendaModel::setState(State state, const QString &failureMessage)
{
    // A failed state with a different message still counts as a change, so the screen's detail
    // text is refreshed.
    if (state == m_state && failureMessage == m_failureMessage)
        return;
    m_state = state;
    m_failureMessage = failureMessage;
    m_screen = screenFor(state, failureMessage);
    Q_EMIT stateChanged();
}

// Maps each state to the tab's placeholder screen. An empty actionTitle means no button, and ready
// gets an empty screen because the list is shown instead.
AgendaScreen AgendaModel::screenFor(State state, const QString &failureMessage)
{
    const QString settings = u"Abrir ajustes do computador"_s;
    switch (state) {
    case State::off:
        return {u"calendar"_s, u"Agenda desligada"_s,
            u"Ligue o módulo Agenda nos Ajustes do Orvi (engrenagem ⚙︎ na barra de abas) para ver os próximos eventos."_s,
            {}};
    case State::needsAccess:
        return {u"calendar.badge.plus"_s, u"Falta acesso à Agenda"_s,
            u"O Orvi mostra os próximos eventos e o botão Entrar das reuniões. Ele só LÊ, nunca cria nem "
            u"altera "
            "eventos, e nada sai do seu computador."_s,
            u"Permitir acesso à Agenda"_s};
    case State::requesting:
        return {u"hourglass"_s, u"Aguardando você"_s,
            u"Responda ao aviso do computador para liberar a Agenda."_s, {}};
    case State::denied:
        return {u"lock.slash"_s, u"Acesso à Agenda negado"_s,
            u"Este computador não libera os calendários para o Orvi."_s, settings};
    case State::writeOnly:
        return {u"lock.trianglebadge.exclamationmark"_s, u"Só permissão de escrita"_s,
            u"Para ler os eventos o Orvi precisa de acesso total. Mude nos ajustes do computador."_s,
            settings};
    case State::ready:
        return {};
    case State::failed:
        break;
    }
    // Only the failed state reaches here, showing the store's error message as the detail and
    // offering a retry button.
    return {u"exclamationmark.triangle"_s, u"Não consegui acessar a Agenda"_s, failureMessage,
        u"Tentar de novo"_s};
}

void AgendaModel::runScreenAction()
{
    // Handles only the states whose screen has a button. For off, requesting and ready there is no
    // button, so nothing happens.
    switch (m_state) {
    case State::needsAccess:
    case State::failed:
        requestAccess();
        break;
    case State::denied:
    case State::writeOnly:
        openCalendarSettings();
        break;
    default:
        break;
    }
}

QString AgendaModel::stateDescription() const
{
    switch (m_state) {
    case State::off:
        return u"off"_s;
    case State::needsAccess:
        return u"needsAccess"_s;
    case State::requesting:
        return u"requesting"_s;
    case State::denied:
        return u"denied"_s;
    case State::writeOnly:
        return u"writeOnly"_s;
    case State::ready:
        return u"ready"_s;
    case State::failed:
        break;
    }
    // For example, a failure with message "x" reads failed("x").
    return u"failed(\""_s + m_failureMessage + u"\")"_s;
}

void AgendaModel::updateAuthorization(bool requestIfNeeded)
{
    // requestIfNeeded is true only from start(). The access answer calls back with false, so a
    // status still undetermined after the prompt settles on needsAccess instead of prompting in a
    // loop.
    switch (m_services.calendar.authorizationStatus()) {
    case CalendarAuthorization::notDetermined:
        if (requestIfNeeded) {
            setState(State::requesting);
            if (m_services.activateApp)
                m_services.activateApp();
            runAccessRequest();
        } else {
            setState(State::needsAccess);
        }
        break;
    case CalendarAuthorization::restricted:
    case CalendarAuthorization::denied:
        setState(State::denied);
        break;
    case CalendarAuthorization::fullAccess:
        // The state must be ready before reload(), which reads nothing in any other state.
        setState(State::ready);
        reload();
        break;
    case CalendarAuthorization::writeOnly:
        setState(State::writeOnly);
        break;
    case CalendarAuthorization::unknown:
        setState(State::failed, u"estado de autorização desconhecido"_s);
        break;
    }
    OrviLog::shared().log(kCategory, u"autorização: "_s + stateDescription());
}

// Unlike updateAuthorization, this asks the store without checking the current status first, so a
// retry after a failure always sends a new request.
void AgendaModel::requestAccess()
{
    setState(State::requesting);
    if (m_services.activateApp)
        m_services.activateApp();
    runAccessRequest();
}

void AgendaModel::runAccessRequest()
{
    const std::weak_ptr<int> alive = m_alive;
    m_services.calendar.requestFullAccess([this, alive](std::expected<bool, QString> answer) {
        if (alive.expired())
            return;
        if (!answer) {
            OrviLog::shared().error(kCategory, u"pedido de acesso falhou: "_s + answer.error());
            setState(State::failed, answer.error());
            return;
        }
        OrviLog::shared().log(kCategory, *answer ? u"acesso concedido"_s : u"acesso negado pelo usuário"_s);
        // Whatever the user chose, the status is read again, and that read decides the state.
        updateAuthorization(false);
    });
}

void AgendaModel::reload()
{
    if (m_state != State::ready)
        return;
    const QDateTime start = m_services.meetings.clock.now();
    // readWindow is in seconds: 172800 s = 48 h ahead of start.
    const QList<CalendarEvent> read = m_services.calendar.events(start, start.addSecs(readWindow));
    QList<EventSample> eventSamples;
    QList<MeetingSample> meetingSamples;
    for (const CalendarEvent &event : read) {
        const EventFields eventFields = fields(event);
        const QString title = event.title.value_or(u"(sem título)"_s);
        // The same identifier goes into both samples, so the tab's rows and the alerts refer to an
        // event by one id.
        const QString id = event.identifier.value_or(fallbackID(title, event.start));
        eventSamples.append({id, title, event.start, event.end, event.isAllDay, eventFields});
        meetingSamples.append({id, title, event.start, event.end, event.isAllDay, event.isCanceled,
            attendance(event), MeetingLinkFinder::first(eventFields)});
    }
    const QList<UpcomingEvent> picked = UpcomingEvents::pick(eventSamples, start, listHorizon, listLimit);
    // m_now takes the same instant used to read and pick, so the time lines agree with the
    // selection.
    m_now = start;
    m_events.setEvents(picked, m_now, m_services.calendar.calendar());
    logLinks(picked);
    // The controller's contract is to replace the samples, then tick() and then
    // rescheduleAlerts(false). false keeps an unchanged plan from being sent to the scheduler on
    // every 30-second reload.
    m_meetings.setSamples(meetingSamples);
    m_meetings.tick();
    m_meetings.rescheduleAlerts(false);
}

// Writes one log line per distinct list. For example, two events, the first with a link found in
// "notes", give "evento 1: link <provider> no campo notes; evento 2: sem link".
void AgendaModel::logLinks(const QList<UpcomingEvent> &events)
{
    QStringList lines;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString number = QString::number(i + 1);
        const std::optional<MeetingLink> &link = events[i].link;
        lines.append(link ? u"evento "_s + number + u": link "_s + MeetingProviders::rawValue(link->provider)
                    + u" no campo "_s + link->field
                          : u"evento "_s + number + u": sem link"_s);
    }
    const QString text = lines.isEmpty() ? u"nenhum evento nas próximas 12 h"_s : lines.join(u"; "_s);
    // Identical text, as from a reload of an unchanged list, is not logged again.
    if (text == m_lastLinkLog)
        return;
    m_lastLinkLog = text;
    OrviLog::shared().log(kCategory, text);
}

void AgendaModel::openCalendarSettings()
{
    m_services.permissions.openPrivacyPane(u"Privacy_Calendars"_s);
}

void AgendaModel::joinEvent(int row)
{
    const QList<UpcomingEvent> &list = m_events.events();
    if (row < 0 || row >= list.size() || !list[row].link)
        return;
    const MeetingLink &link = *list[row].link;
    // The stored link is checked again at the click, and the URL that is opened is the one the
    // validator returns, not the raw string.
    const std::optional<QUrl> url = MeetingLinkValidator::safeUrl(link.url);
    if (!url) {
        OrviLog::shared().error(kCategory, u"link recusado (fora da lista de provedores)"_s);
        return;
    }
    if (m_services.openUrl)
        m_services.openUrl(*url);
    OrviLog::shared().log(kCategory, u"abriu link "_s + MeetingProviders::rawValue(link.provider));
}

EventFields AgendaModel::fields(const CalendarEvent &event)
{
    // The four named fields are what MeetingLinkFinder::first searches in reload(), and the name
    // of the matching field is what logLinks writes. Missing values stay nullopt, and the URL is
    // written fully encoded.
    return {
        {u"url"_s, event.url ? std::make_optional(event.url->toString(QUrl::FullyEncoded)) : std::nullopt},
        {u"notes"_s, event.notes}, {u"location"_s, event.location},
        {u"structuredLocation"_s, event.structuredLocationTitle}};
}

// The id depends only on the title and the start second. For example, "Daily" starting at 90500 ms
// hashes "Daily|90". Two events with the same title starting in the same second therefore share an
// id.
QString AgendaModel::fallbackID(const QString &title, const QDateTime &start)
{
    // Integer division truncates toward zero, as the whole seconds of the identifier want.
    return u"noid-"_s
        + StableHash::fnv1a(QString(title + u'|' + QString::number(start.toMSecsSinceEpoch() / 1000)));
}

MeetingAttendance AgendaModel::attendance(const CalendarEvent &event)
{
    // Only the first attendee marked as the current user decides. Statuses outside the four
    // listed, or no such attendee, give none.
    for (const CalendarAttendee &attendee : event.attendees) {
        if (!attendee.isCurrentUser)
            continue;
        switch (attendee.status) {
        case CalendarParticipantStatus::pending:
            return MeetingAttendance::pending;
        case CalendarParticipantStatus::accepted:
            return MeetingAttendance::accepted;
        case CalendarParticipantStatus::declined:
            return MeetingAttendance::declined;
        case CalendarParticipantStatus::tentative:
            return MeetingAttendance::tentative;
        default:
            return MeetingAttendance::none;
        }
    }
    return MeetingAttendance::none;
}

} // namespace orvi
