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
    void post(
        const NotificationRequest &request, std::function<void(std::optional<QString>)> shown = {}) override
    {
        posted.append(request);
        if (shown)
            shown(postError);
    }

    void respond(const NotificationResponse &response)
    {
        if (onResponse)
            onResponse(response);
    }

    bool available = true;
    NotificationAuthorization status = NotificationAuthorization::notDetermined;
    bool grantOnRequest = true;
    std::optional<QString> requestError;
    // What every post answers: nothing (shown) or the refusal.
    std::optional<QString> postError;
    int authorizationRequests = 0;
    QList<NotificationRequest> posted;
};

} // namespace orvi
