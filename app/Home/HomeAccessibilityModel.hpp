#pragma once

// Keeps the Home tab's Accessibility card up to date: checks the permission at launch, when Orvi
// becomes active, when the panel opens, after a click on the card and on the card's timers, feeds
// every result to the card's rules, remembers the signing class access last worked with, and
// publishes the card and its text. Main thread only.

#include "core/Home/OrviAccessibilityCard.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class Clock;
class SystemLog;
class UserDefaults;

struct HomeAccessibilityServices {
    MainQueue &mainQueue;
    Clock &clock;
    UserDefaults &defaults;
    SystemLog &systemLog;
    // The trust flag and a live call, made off the main thread; the answer comes on the main thread.
    std::function<void(std::function<void(bool, AXProbeResult)>)> evaluateAccess;
    // The trust query with the system's prompt; the answer comes on the main thread.
    std::function<void(std::function<void(bool)>)> promptForTrust;
    std::function<void()> openAccessibilitySettings;
    // The running program's signing class; none while it is not known yet.
    std::function<std::optional<QString>()> signingClass;
};

class HomeAccessibilityModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HomeAccessibilityModel is made by the application")
    Q_PROPERTY(bool cardVisible READ cardVisible NOTIFY cardChanged)
    Q_PROPERTY(QString title READ title NOTIFY copyChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY copyChanged)
public:
    static inline const QString lastTrustedSigningKey = QStringLiteral("orvi.ax.lastTrustedSigning");
    static inline const QString promptedKey = QStringLiteral("orvi.split.promptedAccessibility");
    static constexpr double minimumTimerDelay = 0.05;

    explicit HomeAccessibilityModel(HomeAccessibilityServices services, QObject *parent = nullptr);
    ~HomeAccessibilityModel() override;

    // Once, at launch: the first check follows the card's launch delay.
    void start();
    // One check; asked while another runs, it follows that one (the latest reason wins).
    void check(OrviAccessibilityCard::Reason reason);
    void panelOpened();
    void panelClosed();
    // The card's click: asks for the permission and opens the settings, then checks quickly.
    Q_INVOKABLE void activate();

    const OrviAccessibilityCard &card() const { return m_card; }
    OrviAccessibilityCard::Copy copy() const { return m_copy; }
    bool cardVisible() const { return m_card.isVisible; }
    QString title() const { return OrviAccessibilityCard::title(m_copy); }
    QString subtitle() const { return OrviAccessibilityCard::subtitle(m_copy); }
    bool hasTimer() const { return m_timer.isValid() && !m_timer.isCancelled(); }
    bool isChecking() const { return m_checking; }

Q_SIGNALS:
    void cardChanged();
    void copyChanged();

private:
    void schedule(OrviAccessibilityCard::Reason reason);
    void refreshCopy();
    void apply(bool trusted, const AXProbeResult &probe, OrviAccessibilityCard::Reason reason);
    double now() const;

    HomeAccessibilityServices m_services;
    OrviAccessibilityCard m_card;
    OrviAccessibilityCard::Copy m_copy = OrviAccessibilityCard::Copy::enable;
    WorkItem m_timer;
    bool m_checking = false;
    bool m_started = false;
    std::optional<OrviAccessibilityCard::Reason> m_pendingReason;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvi
