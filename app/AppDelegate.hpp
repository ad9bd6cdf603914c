#pragma once

// The composition root: builds the platform adapters and the long-lived objects, starts and quits.

#include <QObject>
#include <memory>

class QSystemTrayIcon;
class QMenu;

namespace orvi {

class PillWindow;
class UnixSignals;

class AppDelegate final : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    void start();
    void quit();

private:
    std::unique_ptr<PillWindow> m_pill;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<QMenu> m_menu;
    UnixSignals *m_signals = nullptr;
};

} // namespace orvi
