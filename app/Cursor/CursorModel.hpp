#pragma once

// The Cursor usage tab's controller: the feature's settings and consent, the session cookie in the
// keyring, one request at a time to the usage endpoint (spaced 30 s apart, periodic while the tab
// is active), the last good reading kept under a failure, and the sign-in window.

#include "app/Support/TextLinesModel.hpp"
#include "core/Cursor/CursorUsage.hpp"
#include "core/Settings/JSONSettingsStore.hpp"
#include "platform/HttpLoader.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Clock;
class CursorLoginWindowController;
class DataStoring;
class Keychain;
class SignInWindow;

struct CursorServices {
    DataStoring &dataStore;
    Keychain &keychain;
    HttpLoader &http;
    Clock &clock;
    MainQueue &mainQueue;
    // The time zone of the user's calendar, for the card's day boundaries.
    QTimeZone calendar;
    // None where no browser engine is available: signing in is then not offered.
    SignInWindow *signInWindow = nullptr;
};

// One finished request.
struct CursorFetchResult {
    CursorReadOutcome outcome;
    std::optional<int> status;
    friend bool operator==(const CursorFetchResult &, const CursorFetchResult &) = default;
};

class CursorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(orvi::TextLinesModel *usageLines READ usageLinesModel CONSTANT)
    Q_PROPERTY(QString lastReadText READ lastReadText NOTIFY changed)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY changed)
    Q_PROPERTY(bool suggestsLogin READ suggestsLogin NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
public:
    enum class Phase { Disabled, NeedsConsent, NeedsLogin, Loading, Ready, Unreadable };
    Q_ENUM(Phase)

    static inline const QString userAgent = QStringLiteral("Orvi/0.1 (Linux)");
    static constexpr double requestTimeoutSeconds = 15;

    explicit CursorModel(CursorServices services, QObject *parent = nullptr);
    ~CursorModel() override;

    // The tab's buttons pass true, the timer false.
    Q_INVOKABLE void refresh(bool manual);
    Q_INVOKABLE void openSettings();

    // The settings page's operations; each saves and re-arms the timer.
    void setFeatureEnabled(bool on);
    void giveConsent();
    void setRefreshMinutes(int minutes);
    // Opens the sign-in window (after consent, where there is one).
    void openLogin();
    void signOut();

    void setModuleActive(bool active);
    QString diagnosticText() const;
    // The card's lines; none without a reading.
    QStringList usageLines() const;

    // The request: its outcome from one HTTP answer.
    static HttpRequest request(const QString &cookieHeader);
    static CursorFetchResult resultOf(const HttpResponse &response);

    Phase phase() const { return m_phase; }
    TextLinesModel *usageLinesModel() { return &m_lines; }
    QString lastReadText() const;
    QString failureTitle() const;
    bool suggestsLogin() const { return m_failure && m_failure->suggestsLogin(); }
    QString notice() const { return m_notice; }

    const CursorSettings &settings() const { return m_settings; }
    const std::optional<CursorUsage> &usage() const { return m_usage; }
    const std::optional<CursorReadFailure> &failure() const { return m_failure; }
    const std::optional<QDateTime> &readAt() const { return m_readAt; }
    std::optional<int> lastStatus() const { return m_lastStatus; }
    bool isLoading() const { return m_isLoading; }
    bool hasCookie() const { return m_hasCookie; }
    bool hasTimer() const { return m_timer.isValid() && !m_timer.isCancelled(); }
    bool isLoginOpen() const;

    std::function<void()> onOpenSettings;

Q_SIGNALS:
    void changed();

private:
    void fetch(const QString &cookieValue);
    void apply(const CursorFetchResult &result);
    void restartTimer();
    void armTimer(quint64 generation);
    void saveSettings(const CursorSettings &settings);
    void publish();

    CursorServices m_services;
    JSONSettingsStore<CursorSettings> m_store;
    CursorSettings m_settings;
    std::optional<CursorUsage> m_usage;
    std::optional<CursorReadFailure> m_failure;
    std::optional<QDateTime> m_readAt;
    bool m_isLoading = false;
    bool m_hasCookie = false;
    QString m_notice;
    std::optional<QDateTime> m_lastAttempt;
    std::optional<int> m_lastStatus;
    WorkItem m_timer;
    quint64 m_timerGeneration = 0;
    bool m_moduleActive = false;
    quint64 m_fetchToken = 0;
    std::unique_ptr<CursorLoginWindowController> m_loginWindow;
    Phase m_phase = Phase::Disabled;
    TextLinesModel m_lines;
};

} // namespace orvi
