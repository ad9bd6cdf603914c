#pragma once

// Hands a link or a file to the desktop's default program with xdg-open, and tells whether the
// desktop took it by xdg-open's exit status (3 when no program handles it). Where xdg-open waits
// for the program it started (a browser it had to launch), the link counts as taken once
// `settleTime` has passed, and that program runs on: it is the user's browser. What xdg-open prints
// is dropped; a failure's exit code goes to the log.

#include "platform/MainQueue.hpp"

#include <QObject>
#include <QUrl>
#include <functional>

namespace orvi {

class XdgOpen final : public QObject {
    Q_OBJECT
public:
    // xdg-open answers at once when the desktop hands the link on; only one that runs the
    // program itself takes longer than this.
    static constexpr double settleTime = 10;

    explicit XdgOpen(MainQueue &queue, QObject *parent = nullptr);

    // `done` gets whether the desktop took `url`, later, on the main thread.
    void open(const QUrl &url, std::function<void(bool taken)> done);

private:
    MainQueue &m_queue;
};

} // namespace orvi
