#pragma once

// Alerts as QMessageBox, application-modal and shown without a nested event loop.

#include "platform/Alerts.hpp"

#include <QObject>

namespace orvi {

class WidgetAlerts final : public QObject, public Alerts {
    Q_OBJECT
public:
    using QObject::QObject;
    void show(const AlertRequest &request, std::function<void(int)> done) override;
};

} // namespace orvi
