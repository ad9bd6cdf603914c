#pragma once

// Alerts as QMessageBox, application-modal and shown without a nested event loop, one at a time:
// an alert asked for while another is open waits for that one's answer, so that none covers
// another (the notice about a set-aside settings file, then the welcome).

#include "platform/Alerts.hpp"

#include <QObject>
#include <deque>

namespace orvi {

class WidgetAlerts final : public QObject, public Alerts {
    Q_OBJECT
public:
    using QObject::QObject;
    void show(const AlertRequest &request, std::function<void(int)> done) override;

private:
    struct Pending {
        AlertRequest request;
        std::function<void(int)> done;
    };
    void showNext();

    std::deque<Pending> m_waiting;
    bool m_open = false;
};

} // namespace orvi
