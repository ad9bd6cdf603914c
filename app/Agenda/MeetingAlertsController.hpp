#pragma once

// Turns the agenda's meetings into the next meeting with its banner sentence, the menu-bar
// meeting text, and notifications a few minutes before each meeting with a video-call link. While
// active it looks again every 15 seconds; each new list of meetings re-plans the notifications.

#include "core/Agenda/MeetingAlertPlanner.hpp"
#include "core/Agenda/MeetingSample.hpp"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace orvi {

class Clock;
class MainQueue;
class NotificationRouter;
class NotificationScheduler;
class ToolsSettingsModel;
class WorkItem;

struct MeetingAlertsServices {
    ToolsSettingsModel &tools;
    NotificationRouter &router;
    NotificationScheduler &scheduler;
    MainQueue &mainQueue;
    const Clock &clock;
};

class MeetingAlertsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the agenda model")
    Q_PROPERTY(bool hasNextMeeting READ hasNextMeeting NOTIFY nextMeetingChanged)
    Q_PROPERTY(bool nextMeetingHasLink READ nextMeetingHasLink NOTIFY nextMeetingChanged)
    Q_PROPERTY(QString nextSentence READ nextSentence NOTIFY nextSentenceChanged)
    // The island's text: the start as "HH:mm" in the user's time zone, a space and the title.
    Q_PROPERTY(QString islandLabel READ islandLabel NOTIFY nextMeetingChanged)
    Q_PROPERTY(QString authorizationText READ authorizationText NOTIFY authorizationTextChanged)
    Q_PROPERTY(int scheduledCount READ scheduledCount NOTIFY scheduledCountChanged)
public:
    static constexpr double tickInterval = 15;
    static constexpr qsizetype sentenceTitleChars = 28;

    // The services must outlive the controller. The router's meeting-link check becomes the agenda's.
    explicit MeetingAlertsController(MeetingAlertsServices services, QObject *parent = nullptr);
    ~MeetingAlertsController() override;

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The owner replaces the meetings, then calls tick() and rescheduleAlerts(false).
    void setSamples(QList<MeetingSample> samples) { m_samples = std::move(samples); }
    const QList<MeetingSample> &samples() const { return m_samples; }
    void tick();
    void rescheduleAlerts(bool force);
    void refreshAuthorization();
    QString diagnosticText() const;

    const std::optional<MeetingSample> &nextMeeting() const { return m_nextMeeting; }
    bool hasNextMeeting() const { return m_nextMeeting.has_value(); }
    bool nextMeetingHasLink() const { return m_nextMeeting && m_nextMeeting->link; }
    QString nextSentence() const { return m_nextSentence; }
    // Empty without a next meeting.
    QString islandLabel() const;
    QString authorizationText() const { return m_authorizationText; }
    // Notifications of the current plan that the scheduler holds; a refused one does not count.
    int scheduledCount() const { return m_scheduledCount; }
    const std::optional<QString> &menuText() const { return m_menuText; }

    // The banner's join button: the next meeting's link as it is at the click, through the router.
    Q_INVOKABLE void joinNextMeeting();

    std::function<void(const std::optional<QString> &)> onMenuTextChanged;

Q_SIGNALS:
    void nextMeetingChanged();
    void nextSentenceChanged();
    void authorizationTextChanged();
    void scheduledCountChanged();

private:
    void applyPlan(const QStringList &pending, const QList<PlannedAlert> &plan, quint64 generation);
    void removeAllPending();
    void scheduleTick();
    void setScheduledCount(int count);

    MeetingAlertsServices m_services;
    std::optional<MeetingSample> m_nextMeeting;
    QString m_nextSentence;
    QString m_authorizationText;
    int m_scheduledCount = 0;
    QList<MeetingSample> m_samples;
    bool m_active = false;
    bool m_authorized = false;
    std::unique_ptr<WorkItem> m_timer;
    QStringList m_lastPlanIDs;
    std::optional<QString> m_menuText;
    // Bumped by every plan sent and every start or stop: an answer of an older one is dropped.
    quint64 m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
