#pragma once

// The agenda: read access to the calendars, the events of the next 48 hours, the next three within
// 12 hours for the tab, and every meeting handed to the meeting alerts. It reloads every 30 seconds
// and whenever the calendars change; it never writes an event.

#include "app/Agenda/AgendaScreen.hpp"
#include "app/Agenda/MeetingAlertsController.hpp"
#include "app/Agenda/UpcomingEventsListModel.hpp"
#include "core/Agenda/MeetingSample.hpp"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace orvi {

class CalendarStore;
class Permissions;
struct CalendarEvent;

struct AgendaServices {
    MeetingAlertsServices meetings;
    CalendarStore &calendar;
    Permissions &permissions;
    std::function<void(const QUrl &)> openUrl;
    // Brings Orvi to the front so that the access prompt is seen.
    std::function<void()> activateApp;
};

class AgendaModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the agenda module")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    Q_PROPERTY(orvi::AgendaScreen screen READ screen NOTIFY stateChanged)
    Q_PROPERTY(orvi::UpcomingEventsListModel *events READ eventsModel CONSTANT)
    Q_PROPERTY(orvi::MeetingAlertsController *meetings READ meetings CONSTANT)
public:
    enum class State { off, needsAccess, requesting, denied, writeOnly, ready, failed };
    Q_ENUM(State)

    static constexpr double reloadInterval = 30;
    static constexpr qint64 readWindow = 172800;
    static constexpr double listHorizon = 43200;
    static constexpr qsizetype listLimit = 3;

    explicit AgendaModel(AgendaServices services, QObject *parent = nullptr);
    ~AgendaModel() override;

    void start();
    void stop();
    Q_INVOKABLE void requestAccess();
    void reload();
    // The settings where calendar access is granted.
    Q_INVOKABLE void openCalendarSettings();
    // The button of the screen shown while there is no list: ask again or open the settings.
    Q_INVOKABLE void runScreenAction();
    // A row's join button: only a validated link opens, written out again.
    Q_INVOKABLE void joinEvent(int row);

    State state() const { return m_state; }
    QString failureMessage() const { return m_failureMessage; }
    bool isReady() const { return m_state == State::ready; }
    const AgendaScreen &screen() const { return m_screen; }
    static AgendaScreen screenFor(State state, const QString &failureMessage);
    // The case name, or failed("…"), as the log and the diagnostics write it.
    QString stateDescription() const;
    const QList<UpcomingEvent> &events() const { return m_events.events(); }
    UpcomingEventsListModel *eventsModel() { return &m_events; }
    MeetingAlertsController *meetings() { return &m_meetings; }
    const MeetingAlertsController &meetingAlerts() const { return m_meetings; }
    QDateTime now() const { return m_now; }

    static EventFields fields(const CalendarEvent &event);
    static QString fallbackID(const QString &title, const QDateTime &start);
    static MeetingAttendance attendance(const CalendarEvent &event);

Q_SIGNALS:
    void stateChanged();

private:
    void updateAuthorization(bool requestIfNeeded);
    void runAccessRequest();
    void setState(State state, const QString &failureMessage = {});
    void logLinks(const QList<UpcomingEvent> &events);
    void scheduleReload();

    AgendaServices m_services;
    MeetingAlertsController m_meetings;
    UpcomingEventsListModel m_events;
    State m_state = State::off;
    QString m_failureMessage;
    AgendaScreen m_screen = screenFor(State::off, {});
    QDateTime m_now;
    QString m_lastLinkLog;
    bool m_started = false;
    std::unique_ptr<WorkItem> m_timer;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
