#pragma once

// What sway tells over its IPC socket (SWAYSOCK) that XWayland cannot: the area each output leaves
// to windows (less its bars), the outputs a full-screen window covers, Wayland ones included, and,
// when asked, the output sway has focused.
// One connection, never waited on: it subscribes to the workspace, bar and window events
// and asks for the workspaces and the tree again after those that change them, one question at a
// time. A payload past the protocol's bound, an answer or event not finished in answerTimeout, or a
// broken connection ends it; it is made again a few times, each after a longer pause, then left.
// Only a full answer to a question counts as sway working again. Rectangles are in sway's layout
// pixels (XWayland's root pixels). Main thread only.

#include "core/Geometry/Geometry.hpp"
#include "platform/MainQueue.hpp"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <deque>
#include <functional>
#include <optional>

class QLocalSocket;

namespace orvi {

class SwayIpcClient final : public QObject {
    Q_OBJECT
public:
    SwayIpcClient(QString socketPath, MainQueue &queue, QObject *parent = nullptr);
    ~SwayIpcClient() override;

    // Empty until sway has answered, and after the connection is lost.
    QList<Rect> usableAreas() const { return m_usableAreas; }
    QList<Rect> fullScreenAreas() const { return m_fullScreenAreas; }

    // Called when either list changes.
    std::function<void()> onChange;

    // `done` gets the rectangle of the output sway has focused once it answers, or nothing when it
    // cannot: no connection, no focused output, or no answer within focusAnswerTimeout. Always
    // later, on the main queue.
    void askFocusedOutput(std::function<void(std::optional<Rect>)> done);

    static constexpr int maxReconnects = 5;
    // sway writes each answer and event at once: a question unanswered, or a message begun and not
    // finished, for this long is a peer that stopped.
    static constexpr double answerTimeout = 5;
    // A shortcut waits this long for the focused output before opening where X11 saw the pointer.
    static constexpr double focusAnswerTimeout = 1;

private:
    void connectNow();
    void connected();
    void lost();
    void readMessages();
    void handle(quint32 type, const QByteArray &payload);
    void ask();
    // Gives the peer answerTimeout to finish while a question or a message is outstanding.
    void watchAnswer();
    void stopWatching();
    void setFacts(QList<Rect> usable, QList<Rect> fullScreen);
    // Answers the oldest question for the focused output (its waiter, unless that gave up).
    void answerFocus(std::optional<Rect> output);
    void answerFocusQuestions();

    QString m_path;
    MainQueue &m_queue;
    QLocalSocket *m_socket = nullptr;
    QByteArray m_buffer;
    QList<Rect> m_usableAreas;
    QList<Rect> m_fullScreenAreas;
    QByteArray m_workspaces;
    // A question awaits its answers; another is asked once they come when an event came meanwhile.
    bool m_asking = false;
    bool m_askAgain = false;
    int m_reconnects = 0;
    // Questions for the focused output, oldest first, answered in the order asked; a waiter that
    // gave up is left empty, so that a late answer goes to no other.
    struct FocusQuestion {
        quint64 id = 0;
        std::function<void(std::optional<Rect>)> done;
        WorkItem deadline;
    };
    std::deque<FocusQuestion> m_focusQuestions;
    quint64 m_focusAsked = 0;
    WorkItem m_retry;
    WorkItem m_answerDeadline;
};

} // namespace orvi
