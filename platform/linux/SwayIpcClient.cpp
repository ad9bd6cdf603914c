/*
 * Keeps one connection to sway's IPC socket. connectNow makes the socket and connected subscribes
 * and asks. readMessages cuts the byte stream into framed messages for handle, which stores the
 * workspaces, publishes areas from each tree and answers focused-output questions in order. ask
 * keeps at most one workspaces-and-tree question in flight through m_asking and m_askAgain, and
 * watchAnswer arms a single deadline while anything is outstanding. lost tears the connection down
 * and schedules a reconnect after a growing pause, and every deferred step holds QPointers so that
 * it does nothing once the client or its socket is gone.
 */
#include "platform/linux/SwayIpcClient.hpp"

#include "core/System/SwayIpc.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
Q_LOGGING_CATEGORY(swayLog, "orvi.sway")

// The events after which the workspaces' areas or the full-screen windows may differ (sway 1.7 has
// no output events, and refuses a subscription that names one: an output added or resized
// initialises or moves a workspace).
const QByteArray subscription = R"(["workspace", "barconfig_update", "window"])"_ba;
constexpr quint32 workspaceEvent = SwayIpc::eventBit | 0;
constexpr quint32 barconfigEvent = SwayIpc::eventBit | 4;
// Bursts of events (a workspace switch sends several) make one question.
constexpr double askDelay = 0.05;
} // namespace

SwayIpcClient::SwayIpcClient(QString socketPath, MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_path(std::move(socketPath))
    , m_queue(queue)
{
    connectNow();
}

SwayIpcClient::~SwayIpcClient()
{
    // Deferred work is cancelled so no callback reaches a destroyed client; the socket is a child
    // and goes with this object, but its signals are cut first.
    m_retry.cancel();
    m_answerDeadline.cancel();
    for (FocusQuestion &question : m_focusQuestions)
        question.deadline.cancel();
    if (m_socket)
        m_socket->disconnect(this);
}

void SwayIpcClient::connectNow()
{
    // Everything tied to the old connection is dropped: a partial message, a question in flight,
    // the answer deadline, and waiting focus questions, which get nothing.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_buffer.clear();
    m_asking = false;
    m_askAgain = false;
    stopWatching();
    answerFocusQuestions();
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::connected, this, &SwayIpcClient::connected);
    connect(m_socket, &QLocalSocket::readyRead, this, &SwayIpcClient::readMessages);
    connect(m_socket, &QLocalSocket::disconnected, this, &SwayIpcClient::lost);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        qCWarning(swayLog) << "sway's socket:" << error;
        lost();
    });
    m_socket->connectToServer(m_path);
}

void SwayIpcClient::connected()
{
    // A peer that takes the connection and then fails is no working sway: the pauses keep growing
    // until a question is answered.
    m_socket->write(SwayIpc::encode(SwayIpc::subscribe, subscription));
    ask();
}

void SwayIpcClient::lost()
{
    // A retry already waiting means this loss was handled, so a second signal for the same failure
    // changes nothing.
    if (!m_socket || (m_retry.isValid() && !m_retry.isCancelled()))
        return;
    m_socket->disconnect(this);
    m_socket->abort();
    stopWatching();
    answerFocusQuestions();
    // The lists are emptied, so listeners learn through onChange that sway's facts are gone.
    setFacts({}, {});
    // After maxReconnects losses with no full tree answer between them, the client stays idle with
    // its aborted socket.
    if (m_reconnects >= maxReconnects) {
        qCWarning(swayLog) << "sway's socket is lost; no more tries";
        return;
    }
    // 1, 2, 4, 8 and 16 s.
    const double pause = double(1 << m_reconnects);
    ++m_reconnects;
    m_retry = m_queue.after(pause, [self = QPointer(this)] {
        if (!self)
            return;
        // Cleared before connecting, so a loss during the new attempt is not taken for a retry
        // still pending.
        self->m_retry = {};
        self->connectNow();
    });
}

void SwayIpcClient::readMessages()
{
    m_buffer.append(m_socket->readAll());
    while (m_socket) {
        // A bad header is an error and ends the connection; no header yet, or a payload not fully
        // buffered, means waiting for more bytes.
        const auto header = SwayIpc::readHeader(m_buffer);
        if (!header) {
            qCWarning(swayLog) << "sway's socket sent a message out of bounds:" << int(header.error());
            lost();
            return;
        }
        if (!header->has_value() || m_buffer.size() < SwayIpc::headerSize + qsizetype(header->value().length))
            break;
        const SwayIpc::Header h = header->value();
        const QByteArray payload = m_buffer.mid(SwayIpc::headerSize, h.length);
        m_buffer.remove(0, SwayIpc::headerSize + h.length);
        handle(h.type, payload);
    }
    // A message begun stays in the buffer until the rest comes.
    watchAnswer();
}

void SwayIpcClient::handle(quint32 type, const QByteArray &payload)
{
    switch (type) {
    case SwayIpc::getWorkspaces:
        // Kept until the tree reply, which sway sends after it, so both lists are set together.
        m_workspaces = payload;
        break;
    case SwayIpc::getOutputs:
        // GET_OUTPUTS replies come in request order, so each one answers the oldest waiting
        // question.
        answerFocus(SwayIpc::focusedOutput(payload));
        break;
    case SwayIpc::subscribe:
        if (!QJsonDocument::fromJson(payload).object().value(u"success"_s).toBool())
            qCWarning(swayLog) << "sway refused the subscription";
        break;
    case SwayIpc::getTree:
        setFacts(SwayIpc::usableAreas(m_workspaces), SwayIpc::fullScreenAreas(payload));
        // Answered in full: sway works, and the next wait has its full time.
        m_reconnects = 0;
        stopWatching();
        m_asking = false;
        // Events that came while asking lead to exactly one more question now.
        if (std::exchange(m_askAgain, false))
            ask();
        break;
    case workspaceEvent:
    case barconfigEvent:
        ask();
        break;
    case SwayIpc::windowEvent:
        if (SwayIpc::windowEventMatters(payload))
            ask();
        break;
    default:
        break;
    }
}

void SwayIpcClient::ask()
{
    if (m_asking) {
        m_askAgain = true;
        return;
    }
    // Both answers come in order, the tree last.
    m_asking = true;
    // A callback from before a reconnect finds a different or unconnected socket and sends
    // nothing.
    m_queue.after(askDelay, [self = QPointer(this), socket = QPointer(m_socket)] {
        if (!self || !socket || socket != self->m_socket || socket->state() != QLocalSocket::ConnectedState)
            return;
        socket->write(SwayIpc::encode(SwayIpc::getWorkspaces));
        socket->write(SwayIpc::encode(SwayIpc::getTree));
        self->watchAnswer();
    });
}

void SwayIpcClient::watchAnswer()
{
    // No question, no partial message and no focus question are outstanding, so no deadline is
    // needed.
    if (!m_asking && m_buffer.isEmpty() && m_focusQuestions.empty()) {
        stopWatching();
        return;
    }
    // The running deadline is not restarted by later traffic; it ends when nothing is outstanding,
    // on a tree answer, or on reconnect.
    if (m_answerDeadline.isValid())
        return;
    m_answerDeadline = m_queue.after(answerTimeout, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_answerDeadline = {};
        qCWarning(swayLog) << "sway's socket left an answer unfinished for" << answerTimeout << "s";
        self->lost();
    });
}

void SwayIpcClient::stopWatching()
{
    m_answerDeadline.cancel();
    m_answerDeadline = {};
}

void SwayIpcClient::askFocusedOutput(std::function<void(std::optional<Rect>)> done)
{
    // Without a connected socket the answer is posted rather than called, so done never runs
    // inside this call.
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) {
        m_queue.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    const quint64 id = ++m_focusAsked;
    // The timeout only empties done in place and leaves the entry queued, so the next GET_OUTPUTS
    // reply still pops it and later replies stay matched to their requests.
    WorkItem deadline = m_queue.after(focusAnswerTimeout, [self = QPointer(this), id] {
        if (!self)
            return;
        for (FocusQuestion &question : self->m_focusQuestions) {
            if (question.id == id) {
                if (question.done)
                    std::exchange(question.done, {})(std::nullopt);
                return;
            }
        }
    });
    m_focusQuestions.push_back({id, std::move(done), std::move(deadline)});
    m_socket->write(SwayIpc::encode(SwayIpc::getOutputs));
    watchAnswer();
}

void SwayIpcClient::answerFocus(std::optional<Rect> output)
{
    if (m_focusQuestions.empty())
        return;
    FocusQuestion question = std::move(m_focusQuestions.front());
    m_focusQuestions.pop_front();
    question.deadline.cancel();
    if (question.done)
        question.done(output);
}

void SwayIpcClient::answerFocusQuestions()
{
    while (!m_focusQuestions.empty())
        answerFocus(std::nullopt);
}

void SwayIpcClient::setFacts(QList<Rect> usable, QList<Rect> fullScreen)
{
    // Unchanged lists cause no onChange, so tree answers after events stay silent when nothing
    // moved.
    if (usable == m_usableAreas && fullScreen == m_fullScreenAreas)
        return;
    m_usableAreas = std::move(usable);
    m_fullScreenAreas = std::move(fullScreen);
    qCDebug(swayLog) << "usable areas" << m_usableAreas.size() << "full-screen areas"
                     << m_fullScreenAreas.size();
    if (onChange)
        onChange();
}

} // namespace orvi
