/*
 * Holds the feedback form. Each setter stores the input and calls update, which recomputes the
 * counter, the too-long flag, whether sending is allowed and the status line from the fields and
 * the phase, then emits changed. send builds the payload, switches to Sending and races a
 * main-queue time-out against the HTTP answer. finish accepts only the first result for the
 * current send, stores the outcome and moves to Done. Input is frozen while a send runs.
 */
#include "app/Settings/FeedbackFormController.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Text/UserText.hpp"
#include "platform/HttpLoader.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString orUnknown(const QString &text)
{
    return text.isEmpty() ? u"?"_s : text;
}
} // namespace

FeedbackFormController::FeedbackFormController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Empty versions are replaced once here, so the payload and the attachments text both carry
    // "?".
    m_services.appVersion = orUnknown(m_services.appVersion);
    m_services.appBuild = orUnknown(m_services.appBuild);
    m_services.systemVersion = orUnknown(m_services.systemVersion);
    // This sets the derived fields before QML first reads them.
    update();
}

FeedbackFormController::~FeedbackFormController()
{
    // The time-out closure captures a raw this. Cancelling it keeps it from running after
    // destruction.
    m_deadline.cancel();
}

QString FeedbackFormController::attachmentsText() const
{
    return OrviFeedback::attachmentsText(
        m_services.appVersion, m_services.appBuild, m_services.systemVersion);
}

void FeedbackFormController::setMessage(const QString &message)
{
    // While sending, edits are refused so the draft shown stays the one being sent. An unchanged
    // value skips update.
    if (m_phase == Sending || message == m_message)
        return;
    m_message = message;
    update();
}

void FeedbackFormController::setEmail(const QString &email)
{
    if (m_phase == Sending || email == m_email)
        return;
    m_email = email;
    update();
}

void FeedbackFormController::setWantsReply(bool wants)
{
    if (m_phase == Sending || wants == m_wantsReply)
        return;
    m_wantsReply = wants;
    update();
}

void FeedbackFormController::send()
{
    if (m_phase == Sending)
        return;
    // The email goes into the payload only when a reply is wanted; otherwise it is empty. Without
    // a payload, send returns and changes no state.
    const auto payload = OrviFeedback::payload(
        m_message, sentEmail(), m_services.appVersion, m_services.appBuild, m_services.systemVersion);
    if (!payload)
        return;
    HttpRequest request;
    request.url = m_services.endpoint;
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.timeoutSeconds = OrviFeedback::timeoutSeconds;
    request.maxBodyBytes = 64 * 1024; // the answer's body is never read
    // Never to another origin: the message goes to the endpoint's server or nowhere.
    request.allowsRedirect = [origin = m_services.endpoint](const QUrl &target) {
        return target.scheme() == u"https"_s && target.host() == origin.host()
            && target.port(443) == origin.port(443);
    };
    request.postBody = OrviFeedback::encode(*payload);

    // Each send gets a new number, and finish ignores results carrying an older one.
    const quint64 send = ++m_sendCount;
    m_phase = Sending;
    m_outcome.reset();
    update();
    // The time-out reports the same text as a loader time-out.
    m_deadline = m_services.queue.after(OrviFeedback::timeoutSeconds, [this, send] {
        finish(send, OrviFeedbackOutcome::networkWith(transportDescription(HttpErrorCode::timedOut)));
    });
    // A POST: the request carries its body.
    m_services.http.get(request, [this, alive = std::weak_ptr(m_alive), send](const HttpResponse &response) {
        if (alive.expired())
            return;
        // A status code decides the outcome. Without one, the loader's error code becomes a
        // network outcome, and with neither the outcome is from(0).
        if (response.status)
            finish(send, OrviFeedbackOutcome::from(*response.status));
        else if (response.errorCode)
            finish(send, OrviFeedbackOutcome::networkWith(transportDescription(*response.errorCode)));
        else
            finish(send, OrviFeedbackOutcome::from(0));
    });
}

void FeedbackFormController::finish(quint64 send, const OrviFeedbackOutcome &outcome)
{
    // The time-out and the answer race; the first one ends the send.
    if (send != m_sendCount || m_phase != Sending)
        return;
    // The time-out is cancelled once the answer wins, so it cannot fire later.
    m_deadline.cancel();
    OrviLog::shared().log(u"feedback"_s, outcome.isSuccess() ? u"envio: ok"_s : u"envio: falhou"_s);
    m_phase = Done;
    m_outcome = outcome;
    // Only a success clears the draft. A failure keeps it so the user can send again.
    if (outcome.isSuccess()) {
        m_message.clear();
        m_email.clear();
        m_wantsReply = false;
    }
    update();
}

void FeedbackFormController::update()
{
    const QList<OrviFeedbackIssue> issues = OrviFeedback::issues(m_message, sentEmail());
    const QString trimmed = OrviFeedback::trimmed(m_message);
    m_counterText = OrviFeedback::counterText(trimmed);
    // The length is measured on the trimmed text in user characters. The limit is maxMessageChars,
    // and passing it flags the counter.
    m_tooLong = UserText::characterCount(trimmed) > OrviFeedback::maxMessageChars;
    // canSend requires no issues at all, including an empty message.
    m_canSend = m_phase != Sending && issues.isEmpty();
    m_statusText.clear();
    m_statusStyle = NoStatus;
    if (m_phase == Sending) {
        m_statusText = u"Enviando…"_s;
        m_statusStyle = Progress;
    } else if (m_phase == Done && m_outcome) {
        m_statusText = m_outcome->text();
        m_statusStyle = m_outcome->isSuccess() ? Success : Failure;
    } else if (!issues.isEmpty() && issues.first().kind != OrviFeedbackIssue::emptyMessage) {
        m_statusText = issues.first().text();
        m_statusStyle = Warning;
    }
    Q_EMIT changed();
}

QString FeedbackFormController::transportDescription(int errorCode)
{
    switch (errorCode) {
    case HttpErrorCode::timedOut:
        return u"A solicitação expirou."_s;
    case HttpErrorCode::unsupportedURL:
        return u"URL não suportada."_s;
    case HttpErrorCode::cannotFindHost:
        return u"Não foi possível encontrar um servidor com o nome especificado."_s;
    case HttpErrorCode::cannotConnectToHost:
        return u"Não foi possível conectar ao servidor."_s;
    case HttpErrorCode::networkConnectionLost:
        return u"A conexão de rede foi perdida."_s;
    case HttpErrorCode::secureConnectionFailed:
        return u"Não foi possível estabelecer uma conexão segura com o servidor."_s;
    default:
        // Any other code is shown by number. For example, code 7 gives "Erro de rede (7).".
        return u"Erro de rede (%1)."_s.arg(errorCode);
    }
}

} // namespace orvi
