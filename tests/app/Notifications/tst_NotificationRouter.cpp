/*
 * Tests how the notification router turns the platform's authorization states into user-facing
 * text and a usable flag, and how it asks for permission. It also tests which notification
 * responses open a meeting link. Each test builds a fresh Fixture: the router talks to a simulated
 * notification service, and its replies run as jobs on a simulated main queue, which the test
 * drains with runPending. The router's openUrl, log and isSafeMeetingLink callbacks are replaced
 * by recorders, so opened links and log lines can be compared directly.
 */
#include "app/Notifications/NotificationRouter.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotifications.hpp"

#include <QTest>
#include <QUrl>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// One recorded call of the router's log callback; defaulted equality lets whole lists of lines be
// compared with QCOMPARE.
struct LogLine {
    QString category;
    QString message;
    bool error;
    friend bool operator==(const LogLine &, const LogLine &) = default;
};

struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    SimNotifications notifications;
    NotificationRouter router {notifications, queue};
    QList<QUrl> opened;
    QList<LogLine> log;

    Fixture()
    {
        // Opening a URL is only recorded, so a test can check both how many links were opened and
        // their exact encoded form.
        router.openUrl = [this](const QUrl &url) { opened.append(url); };
        // Each log call is stored in order, so tests can check the sequence and the error flag of
        // every line.
        router.log = [this](const QString &c, const QString &m, bool e) { log.append({c, m, e}); };
        router.isSafeMeetingLink
            = [](const QString &link) { return QUrl(link).host() == u"meet.example.com"_s; };
    }
};

} // namespace

class tst_NotificationRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusTextsAndUsability_data();
    void statusTextsAndUsability();
    void unavailableServiceLeavesTheLastStatusAlone();
    void requestIsLoggedAndAnsweredOnTheMainQueue();
    void responses_data();
    void responses();
    void openedLinkIsTheParsedOne();
    void withoutTheAgendaCheckEveryLinkIsRefused();
};

void tst_NotificationRouter::statusTextsAndUsability_data()
{
    QTest::addColumn<NotificationAuthorization>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");
    QTest::newRow("not determined") << NotificationAuthorization::notDetermined << u"ainda não perguntado"_s
                                    << false;
    QTest::newRow("denied") << NotificationAuthorization::denied << u"negado"_s << false;
    QTest::newRow("authorized") << NotificationAuthorization::authorized << u"autorizado"_s << true;
    QTest::newRow("provisional") << NotificationAuthorization::provisional << u"provisório"_s << true;
    QTest::newRow("ephemeral") << NotificationAuthorization::ephemeral << u"temporário"_s << true;
    QTest::newRow("unknown") << NotificationAuthorization::unknown << u"desconhecido"_s << false;
}

// For every status in the table, the router starts with the text for "not checked" and does not
// answer inside the call. The answer and the new last-known text both appear only after the queue
// runs.
void tst_NotificationRouter::statusTextsAndUsability()
{
    QFETCH(NotificationAuthorization, status);
    QFETCH(QString, text);
    QFETCH(bool, usable);
    Fixture f;
    f.notifications.status = status;
    QCOMPARE(f.router.lastKnownStatus(), u"não verificado"_s);
    std::optional<std::pair<QString, bool>> answer;
    f.router.authorizationStatus([&](const QString &t, bool u) { answer = {t, u}; });
    QVERIFY(!answer); // answered on a later turn of the main queue
    f.queue.runPending();
    QCOMPARE(answer, std::make_optional(std::pair {text, usable}));
    QCOMPARE(f.router.lastKnownStatus(), text);
}

// With no notification service, both queries still answer false after the queue runs, but no
// request reaches the service. The cached status is not overwritten and nothing is logged.
void tst_NotificationRouter::unavailableServiceLeavesTheLastStatusAlone()
{
    Fixture f;
    f.notifications.available = false;
    std::optional<std::pair<QString, bool>> answer;
    f.router.authorizationStatus([&](const QString &t, bool u) { answer = {t, u}; });
    std::optional<bool> granted;
    f.router.requestAuthorization([&](bool g) { granted = g; });
    f.queue.runPending();
    QCOMPARE(answer,
        std::make_optional(
            std::pair {u"indisponível (nenhum servidor de notificações no desktop)"_s, false}));
    QCOMPARE(granted, false);
    QCOMPARE(f.notifications.authorizationRequests, 0);
    QCOMPARE(f.router.lastKnownStatus(), u"não verificado"_s);
    QVERIFY(f.log.isEmpty());
}

// A failed request is answered false, but only after the queue runs. Two lines are logged in
// order: the service's error flagged as an error, then the plain denial without the error flag.
void tst_NotificationRouter::requestIsLoggedAndAnsweredOnTheMainQueue()
{
    Fixture f;
    f.notifications.grantOnRequest = false;
    f.notifications.requestError = u"serviço ocupado"_s;
    std::optional<bool> granted;
    f.router.requestAuthorization([&](bool g) { granted = g; });
    QVERIFY(!granted);
    f.queue.runPending();
    QCOMPARE(granted, false);
    QCOMPARE(f.log,
        (QList<LogLine> {{u"notificacoes"_s, u"pedido falhou: serviço ocupado"_s, true},
            {u"notificacoes"_s, u"autorização negada"_s, false}}));
}

// Only the meeting category with the join action or the default click, plus a text url the agenda
// check accepts, opens a link. A wrong category, a dismiss, or a missing or non-text url is
// dropped silently. A refused link is logged as an error.
void tst_NotificationRouter::responses_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("url");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("logged");

    const QVariant good(u"https://meet.example.com/abc-def"_s);
    QTest::newRow("join") << u"orvi.meeting.category"_s << u"orvi.meeting.join"_s << good << true
                          << u"abriu link de reunião pela notificação"_s;
    QTest::newRow("click on the alert") << u"orvi.meeting.category"_s << u"default"_s << good << true
                                        << u"abriu link de reunião pela notificação"_s;
    QTest::newRow("other category") << u"orvi.pomodoro"_s << u"orvi.meeting.join"_s << good << false
                                    << QString();
    QTest::newRow("dismiss") << u"orvi.meeting.category"_s << u"dismiss"_s << good << false << QString();
    QTest::newRow("no url") << u"orvi.meeting.category"_s << u"orvi.meeting.join"_s << QVariant() << false
                            << QString();
    QTest::newRow("url not a text") << u"orvi.meeting.category"_s << u"orvi.meeting.join"_s << QVariant(42)
                                    << false << QString();
    QTest::newRow("host outside the list")
        << u"orvi.meeting.category"_s << u"orvi.meeting.join"_s << QVariant(u"https://evil.example.net/x"_s)
        << false << u"link recusado (fora da lista de provedores)"_s;
    QTest::newRow("not a link") << u"orvi.meeting.category"_s << u"default"_s
                                << QVariant(u"meet.example.com/ a b"_s) << false
                                << u"link recusado (fora da lista de provedores)"_s;
}

void tst_NotificationRouter::responses()
{
    QFETCH(QString, category);
    QFETCH(QString, action);
    QFETCH(QVariant, url);
    QFETCH(bool, opens);
    QFETCH(QString, logged);
    Fixture f;
    QVariantMap info;
    // An invalid QVariant stands for "no url", so the key is left out of the user info rather than
    // inserted empty.
    if (url.isValid())
        info.insert(u"url"_s, url);
    f.notifications.respond({category, action, info});
    QVERIFY(f.opened.isEmpty()); // acted on a later turn of the main queue
    f.queue.runPending();
    QCOMPARE(f.opened.size(), opens ? 1 : 0);
    if (logged.isEmpty()) {
        QVERIFY(f.log.isEmpty());
    } else {
        QCOMPARE(f.log.size(), 1);
        QCOMPARE(f.log[0].message, logged);
        // A logged line is an error exactly when nothing opened: the opening note is
        // informational, the refusal is not.
        QCOMPARE(f.log[0].error, !opens);
    }
}

// The router hands on the parsed QUrl, not the raw text. QUrl lowercases the scheme and host, and
// toEncoded shows %41 as A, so the opened link differs from the input.
void tst_NotificationRouter::openedLinkIsTheParsedOne()
{
    Fixture f;
    f.router.openMeetingLink(u"HTTPS://Meet.Example.com/abc?pwd=%41"_s);
    QCOMPARE(f.opened.size(), 1);
    QCOMPARE(f.opened[0].toEncoded(), QByteArray("https://meet.example.com/abc?pwd=A"));
}

void tst_NotificationRouter::withoutTheAgendaCheckEveryLinkIsRefused()
{
    Fixture f;
    // With no agenda check installed, the router refuses even a link on the accepted host and logs
    // one error line.
    f.router.isSafeMeetingLink = nullptr;
    f.router.openMeetingLink(u"https://meet.example.com/abc"_s);
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(f.log.size(), 1);
    QVERIFY(f.log[0].error);
}

QTEST_GUILESS_MAIN(tst_NotificationRouter)
#include "tst_NotificationRouter.moc"
