#pragma once

// The Slack tab's controller: while active it reads the Dock every 3 s off the main thread, judges
// the accessibility grant with a live call, turns the reading into one badge state, keeps the
// facts for the diagnosis, logs each change and offers the repair actions.

#include "app/Slack/AppSigningProbe.hpp"
#include "app/Support/TextLinesModel.hpp"
#include "core/Slack/SlackAXFacts.hpp"
#include "core/Slack/SlackBadgeState.hpp"
#include "core/System/AccessibilityDiagnosis.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class Clock;
class DockAccessibility;
class Permissions;
class WorkerQueue;

struct SlackServices {
    Permissions &permissions;
    DockAccessibility &dock;
    AppSigningProbe &signing;
    AppIdentity identity;
    WorkerQueue &background;
    MainQueue &mainQueue;
    Clock &clock;
    QTimeZone timeZone;
    // Puts a text on the clipboard; answers the clipboard's change count afterwards.
    std::function<qint64(const QString &)> writeClipboard;
    // Starts a new Orvi and ends this one.
    std::function<void()> relaunch;
};

class SlackModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(StateKind stateKind READ stateKind NOTIFY stateChanged)
    // The large number of a count ("3+"), empty otherwise.
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The empty state's title and explanation.
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY stateChanged)
    // The repair steps, numbered from 1.
    Q_PROPERTY(orvi::TextLinesModel *steps READ stepsModel CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *summary READ summaryModel CONSTANT)
    Q_PROPERTY(bool attempted READ attempted NOTIFY stateChanged)
    Q_PROPERTY(bool offersRestart READ offersRestart NOTIFY stateChanged)
    Q_PROPERTY(QString guidance READ guidance NOTIFY stateChanged)
public:
    enum class StateKind {
        Count,
        Dot,
        UnknownMark,
        ReadFailed,
        NeedsAccessibility,
        SlackNotRunning,
        DockUnreadable,
        SlackNotInDock,
        NoBadge
    };
    Q_ENUM(StateKind)

    static constexpr double pollSeconds = 3;

    explicit SlackModel(SlackServices services, QObject *parent = nullptr);
    ~SlackModel() override;

    Q_INVOKABLE void refresh(bool userInitiated);
    // Reads at once, then every 3 s.
    void start();
    void stop();
    bool isPolling() const { return m_timer.isValid() && !m_timer.isCancelled(); }

    Q_INVOKABLE void requestAccessibility();
    Q_INVOKABLE void openSlack();
    Q_INVOKABLE void openNotificationSettings();
    Q_INVOKABLE void copyStepByStep();
    Q_INVOKABLE void restartOrvi();

    bool isSlackRunning() const;
    QString accessibilityDiagnosticText() const;
    QStringList stepByStepLines() const;
    QStringList summaryLines() const;
    QString moduleSummary() const;

    const SlackBadgeState &state() const { return m_state; }
    AccessibilityVerdict verdict() const { return m_verdict; }
    const std::optional<QDateTime> &lastCheck() const { return m_lastCheck; }
    const std::optional<SlackAXFacts> &axFacts() const { return m_axFacts; }
    const std::optional<SlackAXReportContext> &axContext() const { return m_axContext; }

    StateKind stateKind() const { return StateKind(int(m_state.kind)); }
    QString countText() const;
    QString message() const { return m_state.message(); }
    QString title() const;
    QString detail() const;
    TextLinesModel *stepsModel() { return &m_steps; }
    TextLinesModel *summaryModel() { return &m_summary; }
    bool attempted() const { return m_attempted; }
    bool offersRestart() const;
    QString guidance() const;

Q_SIGNALS:
    void stateChanged();

private:
    struct Reading;
    void finish(const Reading &reading);
    void apply(bool trusted, bool running, const QList<DockItemInfo> &items);
    void schedule(quint64 generation);
    void publish();

    SlackServices m_services;
    SlackBadgeState m_state = SlackBadgeState::make(SlackBadgeState::Kind::noBadge);
    std::optional<QDateTime> m_lastCheck;
    AccessibilityVerdict m_verdict = AccessibilityVerdict::workingUnverified;
    bool m_attempted = false;
    std::optional<SlackAXFacts> m_axFacts;
    std::optional<SlackAXReportContext> m_axContext;
    bool m_lastTrustedFlag = false;
    AXProbeResult m_lastProbe = AXProbeResult::noTarget();
    bool m_busy = false;
    QString m_lastLogged;
    WorkItem m_timer;
    quint64 m_timerGeneration = 0;
    TextLinesModel m_steps;
    TextLinesModel m_summary;
};

} // namespace orvi
