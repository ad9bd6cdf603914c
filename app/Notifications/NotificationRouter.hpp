#pragma once

// What Orvi does with the desktop's notifications: whether they can be used, asking for them, the
// permission state as a Portuguese text, and opening a meeting link from a meeting alert.

#include <QString>
#include <functional>

class QUrl;

namespace orvi {

class MainQueue;
class Notifications;
struct NotificationResponse;
enum class NotificationAuthorization;

class NotificationRouter {
public:
    static constexpr QLatin1StringView meetingCategory {"orvi.meeting.category"};
    static constexpr QLatin1StringView joinAction {"orvi.meeting.join"};
    static constexpr QLatin1StringView urlKey {"url"};

    // Answers from `notifications` go through this router from now on.
    NotificationRouter(Notifications &notifications, MainQueue &mainQueue);

    bool isAvailable() const;
    void requestAuthorization(std::function<void(bool granted)> done);
    void authorizationStatus(std::function<void(const QString &text, bool usable)> done);
    // The text of the last status read that reached the service; "não verificado" before.
    QString lastKnownStatus() const { return m_lastKnownStatus; }
    void openMeetingLink(const QString &link);
    void handle(const NotificationResponse &response);

    static QString statusText(NotificationAuthorization status);
    static bool isUsable(NotificationAuthorization status);

    // The agenda's check of a meeting link; until it is set, every link is refused.
    std::function<bool(const QString &link)> isSafeMeetingLink;
    std::function<void(const QUrl &url)> openUrl;
    std::function<void(const QString &category, const QString &message, bool isError)> log;

private:
    void write(const QString &message, bool isError) const;

    Notifications &m_notifications;
    MainQueue &m_mainQueue;
    QString m_lastKnownStatus;
};

} // namespace orvi
