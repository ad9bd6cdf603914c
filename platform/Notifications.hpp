#pragma once

// The desktop's local notifications: whether they can be used, posting one with actions, and the
// user's answer to a notification this process posted.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace orvi {

enum class NotificationAuthorization { notDetermined, denied, authorized, provisional, ephemeral, unknown };

struct NotificationAction {
    QString identifier;
    QString title;
    friend bool operator==(const NotificationAction &, const NotificationAction &) = default;
};

struct NotificationRequest {
    QString title;
    QString body;
    // What kind of notification this is, for whoever handles the answer.
    QString category;
    QList<NotificationAction> actions;
    // A click on the notification itself answers with defaultActionIdentifier.
    bool clickable = false;
    QVariantMap userInfo;
    bool sound = true;
    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};

struct NotificationResponse {
    QString category;
    QString actionIdentifier;
    QVariantMap userInfo;
    friend bool operator==(const NotificationResponse &, const NotificationResponse &) = default;
};

class Notifications {
public:
    static constexpr QLatin1StringView defaultActionIdentifier {"default"};

    virtual ~Notifications() = default;
    virtual bool isAvailable() const = 0;
    // The answer arrives later, on the main thread: granted, and the error text of a failed request.
    virtual void requestAuthorization(std::function<void(bool granted, std::optional<QString> error)> done)
        = 0;
    virtual void authorizationStatus(std::function<void(NotificationAuthorization)> done) = 0;
    // `shown`, when given, hears later on the main thread: nothing when the desktop took the
    // notification, or why it did not.
    virtual void post(
        const NotificationRequest &request, std::function<void(std::optional<QString> error)> shown = {})
        = 0;

    // The user's answer to one of this process's notifications, on the main thread.
    std::function<void(const NotificationResponse &)> onResponse;
};

} // namespace orvi
