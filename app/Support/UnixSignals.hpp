#pragma once

// SIGTERM and SIGINT delivered to the event loop: the handler only writes a byte to a pipe, and
// the callback runs on the main thread where quitting is safe.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace orvi {

class UnixSignals final : public QObject {
    Q_OBJECT
public:
    explicit UnixSignals(std::function<void(int signal)> onSignal, QObject *parent = nullptr);
    ~UnixSignals() override;

private:
    std::function<void(int)> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace orvi
