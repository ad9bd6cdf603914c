#pragma once

// Scripting the test drives: replies scripted per exact text (with a latency on the sim main
// queue), running applications, automation answers, launches, quits and notifications.

#include "platform/MainQueue.hpp"
#include "platform/Scripting.hpp"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace orvi {

class SimScripting final : public Scripting {
public:
    explicit SimScripting(MainQueue &mainQueue)
        : m_mainQueue(mainQueue)
    {
    }

    void run(const QString &source, std::function<void(ScriptReply)> done) override;
    bool isRunning(const QString &bundleID) const override { return m_running.contains(bundleID); }
    qint32 automationStatus(const QString &bundleID) const override;
    void requestAutomation(const QString &bundleID, std::function<void(qint32)> done) override;

    // The reply to exactly this text; any other text gets `fallback`.
    void setReply(const QString &source, const ScriptReply &reply) { m_replies.insert(source, reply); }
    void setFallback(const ScriptReply &reply) { m_fallback = reply; }
    // Seconds between a script and its reply.
    void setLatency(double seconds) { m_latency = seconds; }
    void setAutomationStatus(const QString &bundleID, qint32 status)
    {
        m_automation.insert(bundleID, status);
    }
    // The status a request hands back (and keeps).
    void setRequestAnswer(const QString &bundleID, qint32 status)
    {
        m_requestAnswers.insert(bundleID, status);
    }

    // Marks it running (or not) and announces the launch or the quit.
    void launch(const QString &bundleID);
    void quit(const QString &bundleID);
    // Running without an announcement, as at start-up.
    void setRunning(const QString &bundleID, bool running);
    void notify(const QString &name, const QVariantMap &payload) { m_notification.notify(name, payload); }

    const QStringList &sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }
    const QStringList &automationRequests() const { return m_requests; }

private:
    MainQueue &m_mainQueue;
    QHash<QString, ScriptReply> m_replies;
    ScriptReply m_fallback {ScriptReply::Kind::error, {}, -1728, QStringLiteral("objeto não encontrado")};
    double m_latency = 0;
    QSet<QString> m_running;
    QHash<QString, qint32> m_automation;
    QHash<QString, qint32> m_requestAnswers;
    QStringList m_sent;
    QStringList m_requests;
};

} // namespace orvi
