/*
 * Exercises the feedback form's controller against a simulated HTTP loader and a main queue driven
 * by a simulated clock, so answers and time-outs happen only when a test calls finish() or
 * advance(). Tests set the message, the reply choice and the e-mail, call send(), then check the
 * phase, status text and style, the fields, the single request and the shared diagnostics log. The
 * controller goes from Idle to Sending to Done. A finished send keeps its outcome until the next
 * send, and each send adds one outcome line to the log, with no user text.
 */
#include "app/Settings/FeedbackFormController.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(HttpResponse)

namespace {
// The form is declared last because it is built from http and queue. Its fourth to sixth arguments
// are the app version, an empty build and the OS version, which come out in the body as
// appVersion, appBuild "?" and macOSVersion.
struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    SimHttpLoader http;
    FeedbackFormController form {
        {http, queue, QUrl(u"https://fb.exemplo.com/api/feedback"_s), u"0.1.0"_s, QString(), u"6.1.0"_s}};

    // Checks text and style together, so neither can go stale unnoticed.
    void status(const QString &text, FeedbackFormController::StatusStyle style) const
    {
        QCOMPARE(form.statusText(), text);
        QCOMPARE(form.statusStyle(), style);
    }
};
} // namespace

class tst_FeedbackFormController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The log is shared across tests, so it is cleared before each one to make the exact line
    // checks below hold.
    void init() { OrviLog::shared().clear(); }
    void freshForm();
    void inputChecks_data();
    void inputChecks();
    void sendsOnePostWithTheBody();
    void successEmptiesTheForm();
    void failures_data();
    void failures();
    void timesOutOnTheQueue();
    void aFinishedSendStaysUntilTheNext();
    void answerAfterTheFormIsGoneIsDropped();
};

void tst_FeedbackFormController::freshForm()
{
    Fixture f;
    QCOMPARE(f.form.phase(), FeedbackFormController::Idle);
    QCOMPARE(f.form.counterText(), u"0/4000"_s);
    QVERIFY(!f.form.tooLong());
    QVERIFY(!f.form.canSend());
    QVERIFY(!f.form.wantsReply());
    f.status(QString(), FeedbackFormController::NoStatus);
    QCOMPARE(f.form.attachmentsText(),
        u"Vai junto: Orvi 0.1.0 (?) e Linux 6.1.0. Nada mais é coletado; só sai quando você aperta Enviar."_s);
    // An empty message cannot be sent; send() then neither makes a request nor leaves Idle.
    f.form.send();
    QCOMPARE(f.http.requestCount(), 0);
    QCOMPARE(f.form.phase(), FeedbackFormController::Idle);
}

void tst_FeedbackFormController::inputChecks_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("wantsReply");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<bool>("canSend");
    QTest::addColumn<QString>("status");
    const QString badEmail = u"Esse e-mail não parece válido (ou deixe em branco)."_s;
    // The counter counts the message with its outer blanks trimmed: " oi \n" gives 2, and blanks
    // alone give 0 and cannot be sent.
    QTest::newRow("message") << u" oi \n"_s << false << QString() << u"2/4000"_s << false << true
                             << QString();
    QTest::newRow("blanks only") << u"   \n "_s << false << QString() << u"0/4000"_s << false << false
                                 << QString();
    // One character past the 4000 limit: tooLong is set, sending is blocked, and a warning quotes
    // 4001/4000.
    QTest::newRow("4001 characters") << QString(4001, u'x') << false << QString() << u"4001/4000"_s << true
                                     << false << u"Mensagem longa demais (4001/4000)."_s;
    // An implausible e-mail blocks sending only while a reply is wanted; once cleared, or with no
    // reply wanted, it is ignored.
    QTest::newRow("implausible e-mail")
        << u"oi"_s << true << u"ana@"_s << u"2/4000"_s << false << false << badEmail;
    QTest::newRow("e-mail field cleared")
        << u"oi"_s << true << QString() << u"2/4000"_s << false << true << QString();
    QTest::newRow("implausible e-mail not wanted")
        << u"oi"_s << false << u"ana@"_s << u"2/4000"_s << false << true << QString();
    // With an empty message no e-mail warning shows, even though the address is implausible and a
    // reply is wanted.
    QTest::newRow("empty message first")
        << QString() << true << u"ana@"_s << u"0/4000"_s << false << false << QString();
}

void tst_FeedbackFormController::inputChecks()
{
    QFETCH(QString, message);
    QFETCH(bool, wantsReply);
    QFETCH(QString, email);
    QFETCH(QString, counter);
    QFETCH(bool, tooLong);
    QFETCH(bool, canSend);
    QFETCH(QString, status);
    Fixture f;
    f.form.setMessage(message);
    f.form.setWantsReply(wantsReply);
    f.form.setEmail(email);
    QCOMPARE(f.form.counterText(), counter);
    QCOMPARE(f.form.tooLong(), tooLong);
    QCOMPARE(f.form.canSend(), canSend);
    // Any expected text must be shown as a warning; an empty one means no status at all.
    f.status(status, status.isEmpty() ? FeedbackFormController::NoStatus : FeedbackFormController::Warning);
    f.form.send();
    // send() must go out exactly when canSend() said it could.
    QCOMPARE(f.http.requestCount(), canSend ? 1 : 0);
}

void tst_FeedbackFormController::sendsOnePostWithTheBody()
{
    Fixture f;
    // Message and e-mail are trimmed before sending. The body's keys come in alphabetical order,
    // and the build, left empty in the Fixture, goes as "?".
    f.form.setMessage(u"  Adorei!\n"_s);
    f.form.setWantsReply(true);
    f.form.setEmail(u" ana@exemplo.com "_s);
    f.form.send();
    QCOMPARE(f.http.pendingCount(), 1);
    const HttpRequest &request = f.http.pending();
    QCOMPARE(request.url, QUrl(u"https://fb.exemplo.com/api/feedback"_s));
    QCOMPARE(request.postBody,
        QByteArray(R"({"appBuild":"?","appVersion":"0.1.0","client":"orvi-linux","email":"ana@exemplo.com",)"
                   R"("macOSVersion":"6.1.0","message":"Adorei!"})"));
    QCOMPARE(request.headers,
        (QList<std::pair<QByteArray, QByteArray>> {
            {"Content-Type", "application/json"}, {"Accept", "application/json"}}));
    // The request carries a 20-second time-out, the same span the queue-driven time-out test uses.
    QCOMPARE(request.timeoutSeconds, 20.0);
    // A redirect is allowed only to the same host and port: another path on the endpoint's host
    // passes, while another host or an explicit port 8443 is refused.
    QVERIFY(request.allowsRedirect(QUrl(u"https://fb.exemplo.com/api/v2/feedback"_s)));
    QVERIFY(!request.allowsRedirect(QUrl(u"https://outro.exemplo.com/api/feedback"_s)));
    QVERIFY(!request.allowsRedirect(QUrl(u"https://fb.exemplo.com:8443/api/feedback"_s)));

    QCOMPARE(f.form.phase(), FeedbackFormController::Sending);
    f.status(u"Enviando…"_s, FeedbackFormController::Progress);
    QVERIFY(!f.form.canSend());
    // The inputs are locked while it runs, and a second send does nothing.
    f.form.setMessage(u"outra"_s);
    f.form.setWantsReply(false);
    f.form.send();
    // The edits made while sending did not take effect.
    QCOMPARE(f.form.message(), u"  Adorei!\n"_s);
    QVERIFY(f.form.wantsReply());
    QCOMPARE(f.http.requestCount(), 1);
}

void tst_FeedbackFormController::successEmptiesTheForm()
{
    Fixture f;
    f.form.setMessage(u"Segredo do usuário"_s);
    f.form.setWantsReply(true);
    f.form.setEmail(u"ana@exemplo.com"_s);
    f.form.send();
    // A 204 counts as success, and its body is not needed.
    f.http.finish(204, "ignored");
    QCOMPARE(f.form.phase(), FeedbackFormController::Done);
    QCOMPARE(f.form.outcome(), OrviFeedbackOutcome::from(204));
    f.status(u"Valeu! Feedback enviado."_s, FeedbackFormController::Success);
    // Success clears the message, the e-mail and the reply choice, so nothing can be sent until
    // the user types again.
    QCOMPARE(f.form.message(), QString());
    QCOMPARE(f.form.email(), QString());
    QVERIFY(!f.form.wantsReply());
    QVERIFY(!f.form.canSend());
    // The log holds one line with only the outcome, none of the message text.
    QCOMPARE(OrviLog::shared().lines(), QStringList {u"0000-00-00 00:00:00 [feedback] envio: ok"_s});
}

void tst_FeedbackFormController::failures_data()
{
    QTest::addColumn<HttpResponse>("response");
    QTest::addColumn<QString>("text");
    // Each row is a finished response with the failure text it must produce. 422 and 429 get their
    // own texts. Other codes, including the refused 307, report the code. A transport error
    // reports its description, and an empty response reports code 0.
    QTest::newRow("422") << HttpResponse {422, {}, {}, false, false}
                         << u"O servidor recusou a mensagem. Confira o texto e o e-mail."_s;
    QTest::newRow("429") << HttpResponse {429, {}, {}, false, false}
                         << u"Muitos envios seguidos. Tente de novo daqui a pouco."_s;
    QTest::newRow("503") << HttpResponse {503, {}, {}, false, false}
                         << u"Erro no servidor (503). Tente mais tarde."_s;
    QTest::newRow("redirect refused")
        << HttpResponse {307, {}, {}, true, false} << u"Erro no servidor (307). Tente mais tarde."_s;
    QTest::newRow("no host")
        << HttpResponse {std::nullopt, {}, HttpErrorCode::cannotFindHost, false, false}
        << u"Sem conexão com o servidor: Não foi possível encontrar um servidor com o nome "
           u"especificado."_s;
    QTest::newRow("TLS")
        << HttpResponse {std::nullopt, {}, HttpErrorCode::secureConnectionFailed, false, false}
        << u"Sem conexão com o servidor: Não foi possível estabelecer uma conexão segura com o "
           u"servidor."_s;
    QTest::newRow("not HTTP") << HttpResponse {} << u"Erro no servidor (0). Tente mais tarde."_s;
}

void tst_FeedbackFormController::failures()
{
    QFETCH(HttpResponse, response);
    QFETCH(QString, text);
    Fixture f;
    f.form.setMessage(u"Segredo do usuário"_s);
    f.form.setWantsReply(true);
    f.form.setEmail(u"ana@exemplo.com"_s);
    f.form.send();
    f.http.finish(response);
    QCOMPARE(f.form.phase(), FeedbackFormController::Done);
    f.status(text, FeedbackFormController::Failure);
    // The fields stay, so the same text can go again.
    QCOMPARE(f.form.message(), u"Segredo do usuário"_s);
    QCOMPARE(f.form.email(), u"ana@exemplo.com"_s);
    QVERIFY(f.form.wantsReply());
    QVERIFY(f.form.canSend());
    // A failure also logs only the outcome.
    QCOMPARE(OrviLog::shared().lines(), QStringList {u"0000-00-00 00:00:00 [feedback] envio: falhou"_s});
}

void tst_FeedbackFormController::timesOutOnTheQueue()
{
    Fixture f;
    f.form.setMessage(u"oi"_s);
    f.form.send();
    // At 19.9 seconds the send is still running; the further 0.1 reaches 20, and the queue's
    // time-out ends it.
    f.queue.advance(19.9);
    QCOMPARE(f.form.phase(), FeedbackFormController::Sending);
    f.queue.advance(0.1);
    QCOMPARE(f.form.phase(), FeedbackFormController::Done);
    f.status(u"Sem conexão com o servidor: A solicitação expirou."_s, FeedbackFormController::Failure);
    // The answer that comes after the time-out changes nothing.
    f.http.finish(200, {});
    f.status(u"Sem conexão com o servidor: A solicitação expirou."_s, FeedbackFormController::Failure);
    // As with any failure, the message is kept after a time-out.
    QCOMPARE(f.form.message(), u"oi"_s);
    QCOMPARE(OrviLog::shared().lines(), QStringList {u"0000-00-00 00:00:00 [feedback] envio: falhou"_s});
}

void tst_FeedbackFormController::aFinishedSendStaysUntilTheNext()
{
    Fixture f;
    f.form.setMessage(u"oi"_s);
    f.form.send();
    f.http.finish(500, {});
    f.form.setMessage(QString());
    // The failure text stays; the empty message only disables the button.
    f.status(u"Erro no servidor (500). Tente mais tarde."_s, FeedbackFormController::Failure);
    QVERIFY(!f.form.canSend());
    // Likewise, an over-long message raises no warning while the failure text is shown.
    f.form.setMessage(QString(4001, u'x'));
    QVERIFY(f.form.tooLong());
    f.status(u"Erro no servidor (500). Tente mais tarde."_s, FeedbackFormController::Failure);
    f.form.setMessage(u"de novo"_s);
    // A new send replaces the outcome with progress. pending() now returns this second request,
    // whose body ends with the new message.
    f.form.send();
    f.status(u"Enviando…"_s, FeedbackFormController::Progress);
    QVERIFY(f.http.pending().postBody->endsWith(R"("message":"de novo"})"));
    // The first send's time-out is off: only the second one's can end it.
    f.queue.advance(20);
    f.status(u"Sem conexão com o servidor: A solicitação expirou."_s, FeedbackFormController::Failure);
}

// The form is destroyed while its request is pending. Finishing the request and running past the
// time-out must then queue nothing and log nothing, so neither the answer nor the time-out reaches
// the destroyed form.
void tst_FeedbackFormController::answerAfterTheFormIsGoneIsDropped()
{
    SimClock clock;
    SimMainQueue queue(clock);
    SimHttpLoader http;
    {
        FeedbackFormController form(
            {http, queue, QUrl(u"https://fb.exemplo.com/api/feedback"_s), {}, {}, {}});
        form.setMessage(u"oi"_s);
        form.send();
    }
    http.finish(200, {});
    queue.advance(30);
    QCOMPARE(queue.pendingCount(), 0);
    QVERIFY(OrviLog::shared().lines().isEmpty());
}

QTEST_GUILESS_MAIN(tst_FeedbackFormController)
#include "tst_FeedbackFormController.moc"
