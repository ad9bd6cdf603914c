#pragma once

// Notifications for tests: the status and the answer to a request are scripted, posts are kept,
// and the test answers a notification by hand.

#include "platform/Notifications.hpp"

#include <QList>

namespace orvi {

class SimNotifications final : public Notifications {
public:
    bool isAvailable() const override { return available; }
    void requestAuthorization(std::function<void(bool, std::optional<QString>)> done) override
    {
        ++authorizationRequests;
        done(grantOnRequest, requestError);
    }
    void authorizationStatus(std::function<void(NotificationAuthorization)> done) override { done(status); }
    void post(const NotificationRequest &request) override { posted.append(request); }

    void respond(const NotificationResponse &response)
    {
        if (onResponse)
            onResponse(response);
    }

    bool available = true;
    NotificationAuthorization status = NotificationAuthorization::notDetermined;
    bool grantOnRequest = true;
    std::optional<QString> requestError;
    int authorizationRequests = 0;
    QList<NotificationRequest> posted;
};

} // namespace orvi
