#pragma once

// Alerts shown by Orvi's dialogs program, one at a time: an alert asked for while another is open
// waits for that one's answer, so that none covers another (the notice about a set-aside settings
// file, then the welcome).

#include "platform/Alerts.hpp"

#include <QObject>
#include <deque>

namespace orvi {

class ProcessAlerts final : public QObject, public Alerts {
    Q_OBJECT
public:
    explicit ProcessAlerts(QString program, QObject *parent = nullptr);

    // The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedProgramPath();

    void show(const AlertRequest &request, std::function<void(int)> done) override;

private:
    struct Pending {
        AlertRequest request;
        std::function<void(int)> done;
    };
    void showNext();

    QString m_program;
    std::deque<Pending> m_waiting;
    bool m_open = false;
};

} // namespace orvi
