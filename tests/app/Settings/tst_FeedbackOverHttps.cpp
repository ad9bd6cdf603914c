/*
 * Runs each row's send through the real Qt network loader against a TLS test server started once
 * for the whole class. It checks both the form's final status and exactly what reached the server.
 * The server's handler maps each path to a canned answer, and the loader is handed the server's
 * certificates. The time-out row needs the sim queue advanced by hand, since that path is never
 * answered.
 */
#include "app/Settings/FeedbackFormController.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "tests/support/LocalHttpsServer.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The feedback form over the Linux loader against a local HTTPS server; the time-out runs on the
// sim queue.
class tst_FeedbackOverHttps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void send_data();
    void send();

private:
    test::LocalHttpsServer m_server;
};

void tst_FeedbackOverHttps::initTestCase()
{
    QString error;
    const bool started = m_server.start(
        [this](
            const test::LocalHttpsServer::Request &request) -> std::optional<test::LocalHttpsServer::Answer> {
            const QByteArray foreign = "https://127.0.0.1:" + QByteArray::number(m_server.port());
            if (request.path == "/ok")
                return {{"200 OK", R"({"ok":true})"}};
            if (request.path == "/rejected")
                return {{"422 Unprocessable Entity", "{}"}};
            if (request.path == "/broken")
                return {{"500 Internal Server Error", "{}"}};
            if (request.path == "/away")
                return {{"307 Temporary Redirect", {}, "Location: " + foreign + "/ok\r\n"}};
            return std::nullopt; // "/slow" never answers
        },
        &error);
    // A failed start fails the whole class, with the server's error text.
    QVERIFY2(started, qPrintable(error));
}

void tst_FeedbackOverHttps::send_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("sent");
    QTest::newRow("success") << QByteArray("/ok") << u"Valeu! Feedback enviado."_s << true;
    QTest::newRow("4xx") << QByteArray("/rejected")
                         << u"O servidor recusou a mensagem. Confira o texto e o e-mail."_s << false;
    QTest::newRow("5xx") << QByteArray("/broken") << u"Erro no servidor (500). Tente mais tarde."_s << false;
    QTest::newRow("307 to another host not followed")
        << QByteArray("/away") << u"Erro no servidor (307). Tente mais tarde."_s << false;
    QTest::newRow("time-out") << QByteArray("/slow")
                              << u"Sem conexão com o servidor: A solicitação expirou."_s << false;
}

void tst_FeedbackOverHttps::send()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, status);
    QFETCH(bool, sent);
    QtHttpLoader loader(m_server.certificates());
    SimClock clock;
    SimMainQueue queue(clock);
    FeedbackFormController form({loader, queue, m_server.url(path), u"0.1.0"_s, u"7"_s, u"6.1.0"_s});
    // The server is shared by every row, so requests from earlier rows are dropped before sending.
    m_server.received.clear();
    form.setMessage(u"Olá, \"Orvi\"!\n"_s);
    form.setWantsReply(true);
    form.setEmail(u"ana@exemplo.com"_s);
    form.send();

    // Waits in real time, up to 20 seconds, until the request has arrived.
    QVERIFY(QTest::qWaitFor([&] { return !m_server.received.isEmpty(); }, 20'000));
    // /slow never answers, so the queue's 20-second time-out is fired by hand once the request is
    // known to be on the server.
    if (path == "/slow")
        queue.advance(20);
    QVERIFY(QTest::qWaitFor([&] { return form.phase() == FeedbackFormController::Done; }, 20'000));
    QCOMPARE(form.statusText(), status);
    QCOMPARE(form.statusStyle(), sent ? FeedbackFormController::Success : FeedbackFormController::Failure);
    // Only success empties the message.
    QCOMPARE(form.message(), sent ? QString() : u"Olá, \"Orvi\"!\n"_s);

    // One request, to the endpoint only, carrying the exact body.
    QCOMPARE(m_server.received.size(), 1);
    const test::LocalHttpsServer::Request &request = m_server.received.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, path);
    // The Host header names localhost with the port, matching the endpoint the form was given.
    QCOMPARE(request.host, "localhost:" + QByteArray::number(m_server.port()));
    // The trailing newline is trimmed, the quotes are escaped with backslashes, and the accented
    // letter goes as raw UTF-8.
    QCOMPARE(request.body,
        QByteArray("{\"appBuild\":\"7\",\"appVersion\":\"0.1.0\",\"client\":\"orvi-linux\",\"email\":\"ana@"
                   "exemplo.com\","
                   "\"macOSVersion\":\"6.1.0\",\"message\":\"Ol\xc3\xa1, \\\"Orvi\\\"!\"}"));
    QVERIFY(request.head.contains("\r\nContent-Type: application/json\r\n"));
    QVERIFY(request.head.contains("\r\nAccept: application/json"));
    // No cookie header of any kind is sent.
    QVERIFY(!request.head.toLower().contains("cookie"));
}

QTEST_GUILESS_MAIN(tst_FeedbackOverHttps)
#include "tst_FeedbackOverHttps.moc"
