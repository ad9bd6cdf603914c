#pragma once

// The feedback form's state: what the user typed, whether a reply is wanted and where the last
// send stands. It belongs to the settings window, so leaving the tab keeps the draft, and a send
// that ends while the tab is hidden shows its outcome on return. One POST to the feedback
// endpoint, bounded by a time-out on the main queue; its log line says only ok or falhou.

#include "core/Feedback/OrviFeedback.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace orvi {

class HttpLoader;
struct HttpResponse;

class FeedbackFormController final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FeedbackFormController belongs to the settings window")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool wantsReply READ wantsReply WRITE setWantsReply NOTIFY changed)
    Q_PROPERTY(orvi::FeedbackFormController::Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(bool tooLong READ tooLong NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(orvi::FeedbackFormController::StatusStyle statusStyle READ statusStyle NOTIFY changed)
    Q_PROPERTY(QString attachmentsText READ attachmentsText CONSTANT)
public:
    enum Phase { Idle, Sending, Done };
    Q_ENUM(Phase)
    // How the status line is drawn.
    enum StatusStyle { NoStatus, Progress, Warning, Success, Failure };
    Q_ENUM(StatusStyle)

    struct Services {
        HttpLoader &http;
        MainQueue &queue;
        QUrl endpoint;
        // Empty versions are sent and shown as "?".
        QString appVersion;
        QString appBuild;
        QString systemVersion;
    };

    // The loader and the queue must outlive the controller; answers after it is gone are dropped.
    explicit FeedbackFormController(Services services, QObject *parent = nullptr);
    ~FeedbackFormController() override;

    QString message() const { return m_message; }
    QString email() const { return m_email; }
    bool wantsReply() const { return m_wantsReply; }
    Phase phase() const { return m_phase; }
    // The last send's outcome while the phase is Done.
    std::optional<OrviFeedbackOutcome> outcome() const { return m_outcome; }
    QString counterText() const { return m_counterText; }
    bool tooLong() const { return m_tooLong; }
    bool canSend() const { return m_canSend; }
    QString statusText() const { return m_statusText; }
    StatusStyle statusStyle() const { return m_statusStyle; }
    QString attachmentsText() const;

    void setMessage(const QString &message);
    void setEmail(const QString &email);
    void setWantsReply(bool wants);

    // "Enviar" and Ctrl+Return: does nothing while sending or while the input has an issue.
    Q_INVOKABLE void send();

    // The system's description of a failed transfer, by the loader's error code.
    static QString transportDescription(int errorCode);

Q_SIGNALS:
    void changed();

private:
    QString sentEmail() const { return m_wantsReply ? m_email : QString(); }
    void finish(quint64 send, const OrviFeedbackOutcome &outcome);
    void update();

    Services m_services;
    QString m_message;
    QString m_email;
    bool m_wantsReply = false;
    Phase m_phase = Idle;
    std::optional<OrviFeedbackOutcome> m_outcome;
    quint64 m_sendCount = 0;
    WorkItem m_deadline;
    // Derived from the fields above whenever they change.
    QString m_counterText;
    bool m_tooLong = false;
    bool m_canSend = false;
    QString m_statusText;
    StatusStyle m_statusStyle = NoStatus;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
