/*
 * Drives CursorModel and CursorModule over in-memory settings, keychain, HTTP loader, clock, main
 * queue and sign-in window. init rebuilds every fake and clears the shared log, and makeModel
 * stores the settings JSON and optionally a session cookie before constructing the model, whose
 * phase already reflects both. Tests then call refresh, finish the pending request with a chosen
 * response through the loader, and check phase, failure, stored usage, notices, timer state and
 * log lines. They cover the consent gate, the exact request, the mapping of failures, spacing
 * between reads, the refresh timer, the diagnostic line, and sign-in with its cookie capture and
 * navigation rules.
 */
#include "app/Cursor/CursorKeychain.hpp"
#include "app/Cursor/CursorModel.hpp"
#include "app/Cursor/CursorModule.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "core/Settings/SettingsKeys.hpp"
#include "platform/sim/MemoryKeychain.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimSignInWindow.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using K = CursorReadFailure::Kind;
using Phase = CursorModel::Phase;

namespace {
// Dots, hyphens and underscores are accepted in a cookie; the value "two words" planted later is
// not.
const QByteArray cookie = "sess.ion-Token_1";
// Feature on, consent given, and refreshMinutes 0, which the diagnostic line reports as manual
// updates only.
const QByteArray enabledWithConsent = R"({"featureEnabled":true,"consentVersion":1,"refreshMinutes":0})";
} // namespace

// The model over in-memory ports: keyring, HTTP, clock, main queue and sign-in window.
class tst_CursorModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void consentGateTouchesNothing();
    void missingSessionAsksForLogin();
    void goodAnswerIsShownAndLogged();
    void requestCarriesOnlyTheSessionHeaders();
    void expiredSessionKeepsTheLastReading();
    void failures_data();
    void failures();
    void spacingAndOneRequestAtATime();
    void timerRunsOnlyWhileActive();
    void diagnosticLine();
    void signInStoresTheCookieInTheKeyring();
    void signInWindowPolicies();
    void signOutForgetsEverything();
    void linesModel();

private:
    std::unique_ptr<CursorModel> makeModel(
        const QByteArray &settings = enabledWithConsent, bool withCookie = true);
    // Fails unless exactly one request is pending; the default body has used 50 of a limit of 200,
    // shown as 25%.
    void answerOk(const QByteArray &body
        = R"({"membershipType":"pro","individualUsage":{"plan":{"used":50,"limit":200}}})");

    SimClock m_clock {QDateTime(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC)};
    // Rebuilt in init from the clock, rather than reset by assignment like the other fakes.
    std::unique_ptr<SimMainQueue> m_queue;
    MemoryDataStore m_store;
    MemoryKeychain m_keychain;
    SimHttpLoader m_http;
    SimSignInWindow m_window;
};

void tst_CursorModel::init()
{
    m_clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC));
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    m_store = {};
    m_keychain = {};
    m_http = {};
    m_window = {};
    // The log is process-wide, so it must be cleared or lines from earlier tests would leak into
    // the checks.
    OrviLog::shared().clear();
}

std::unique_ptr<CursorModel> tst_CursorModel::makeModel(const QByteArray &settings, bool withCookie)
{
    m_store.values.insert(SettingsKeys::cursor, settings);
    if (withCookie)
        m_keychain.plant(CursorKeychain::service, CursorKeychain::account, cookie);
    return std::make_unique<CursorModel>(
        CursorServices {m_store, m_keychain, m_http, m_clock, *m_queue, QTimeZone(-3 * 3600), &m_window});
}

void tst_CursorModel::answerOk(const QByteArray &body)
{
    QCOMPARE(m_http.pendingCount(), 1);
    m_http.finish(200, body);
}

void tst_CursorModel::consentGateTouchesNothing()
{
    for (const QByteArray &settings :
        {QByteArray(R"({"featureEnabled":false,"consentVersion":0,"refreshMinutes":5})"),
            QByteArray(R"({"featureEnabled":true,"consentVersion":0,"refreshMinutes":5})")}) {
        // QtTest runs init once per test function, so each settings row resets the fakes itself.
        init();
        auto model = makeModel(settings);
        // hasCookie staying true and no failure appearing show that neither refresh nor activation
        // touched the keychain.
        m_keychain.setFailure(KeychainStatus::interactionNotAllowed); // a look would now fail
        model->refresh(true);
        model->setModuleActive(true);
        QCOMPARE(m_http.requestCount(), 0);
        QCOMPARE(model->failure(), std::nullopt);
        QCOMPARE(model->notice(), u""_s);
        QVERIFY(model->hasCookie());
        QVERIFY(!model->hasTimer());
        // The rows differ only in featureEnabled: on without consent gives NeedsConsent, off gives
        // Disabled.
        QCOMPARE(model->phase(), settings.contains("true") ? Phase::NeedsConsent : Phase::Disabled);
    }
}

void tst_CursorModel::missingSessionAsksForLogin()
{
    auto model = makeModel(enabledWithConsent, false);
    QCOMPARE(model->phase(), Phase::NeedsLogin);
    model->refresh(true);
    QCOMPARE(m_http.requestCount(), 0);
    QCOMPARE(model->failure(), CursorReadFailure::make(K::noSession));
    QCOMPARE(model->phase(), Phase::NeedsLogin);
    // A missing session fails without sending a request and without writing to the log.
    QVERIFY(OrviLog::shared().lines().isEmpty());

    // A stored value that is not a valid cookie counts as none.
    m_keychain.plant(CursorKeychain::service, CursorKeychain::account, "two words");
    // Thirty-one seconds clears the spacing between requested refreshes, so only the bad cookie
    // can be what stops the request.
    m_clock.advance(31);
    model->refresh(true);
    QCOMPARE(m_http.requestCount(), 0);
    QVERIFY(!model->hasCookie());
}

void tst_CursorModel::goodAnswerIsShownAndLogged()
{
    auto model = makeModel();
    // Before any reading the phase is Unreadable, with a title saying there is no reading yet.
    QCOMPARE(model->phase(), Phase::Unreadable);
    QCOMPARE(model->failureTitle(), u"Não consegui ler: ainda não há leitura."_s);
    QSignalSpy changed(model.get(), &CursorModel::changed);
    model->refresh(true);
    QCOMPARE(model->phase(), Phase::Loading);
    // Two seconds pass while in flight, so readAt records when the answer came, 15:00:02.
    m_clock.advance(2);
    answerOk();
    QCOMPARE(model->phase(), Phase::Ready);
    QCOMPARE(model->lastStatus(), 200);
    QCOMPARE(model->readAt(), QDateTime(QDate(2026, 3, 5), QTime(15, 0, 2), Qt::UTC));
    QCOMPARE(model->usageLines(), (QStringList {u"Plano: pro"_s, u"Usado: 50 de 200 (25%)"_s}));
    QCOMPARE(model->lastReadText(), u"lido agora há pouco"_s);
    // At least one change on entering Loading and one on reaching Ready.
    QVERIFY(changed.count() >= 2);
    const QStringList log = OrviLog::shared().lines();
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].endsWith(u"[cursor] uso lido (HTTP 200)"_s), qPrintable(log[0]));
}

void tst_CursorModel::requestCarriesOnlyTheSessionHeaders()
{
    auto model = makeModel();
    // A non-forced refresh still sends when nothing has been read.
    model->refresh(false);
    const HttpRequest &request = m_http.pending();
    QCOMPARE(request.url, QUrl(u"https://cursor.com/api/usage-summary"_s));
    // The exact header list: the session cookie, Accept and User-Agent, in this order, and nothing
    // else.
    QCOMPARE(request.headers,
        (QList<std::pair<QByteArray, QByteArray>> {{"Cookie", "WorkosCursorSessionToken=" + cookie},
            {"Accept", "application/json"}, {"User-Agent", "Orvi/0.1 (Linux)"}}));
    QCOMPARE(request.maxBodyBytes, 262'144);
    QCOMPARE(request.timeoutSeconds, 15.0);
    // A redirect to another host of the same site is allowed; a foreign host is refused.
    QVERIFY(request.allowsRedirect(QUrl(u"https://www.cursor.com/api/usage-summary"_s)));
    QVERIFY(!request.allowsRedirect(QUrl(u"https://login.example.net/"_s)));
}

void tst_CursorModel::expiredSessionKeepsTheLastReading()
{
    auto model = makeModel();
    model->refresh(true);
    answerOk();
    const std::optional<CursorUsage> kept = model->usage();
    const std::optional<QDateTime> readAt = model->readAt();
    OrviLog::shared().clear();

    // 120 seconds later, so the kept reading is described as two minutes old.
    m_clock.advance(120);
    model->refresh(true);
    // A 401 maps to notAuthenticated yet keeps the previous usage, readAt and both lines.
    m_http.finish(401, "{}");
    QCOMPARE(model->failure(), CursorReadFailure::notAuthenticated(401));
    QCOMPARE(model->usage(), kept);
    QCOMPARE(model->readAt(), readAt);
    QCOMPARE(model->lastStatus(), 401);
    QCOMPARE(model->phase(), Phase::Unreadable);
    QVERIFY(model->suggestsLogin());
    QCOMPARE(model->failureTitle(),
        u"Não consegui ler: a sessão expirou ou foi recusada (HTTP 401); entre de novo."_s);
    QCOMPARE(model->lastReadText(), u"lido há 2 min"_s);
    QCOMPARE(model->usageLinesModel()->count(), 2);
    // The failure writes exactly one error line, matching the title in lower case.
    const QStringList errors = OrviLog::shared().errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors[0].endsWith(
            u"[cursor] ERRO não consegui ler: a sessão expirou ou foi recusada (HTTP 401); entre de novo"_s),
        qPrintable(errors[0]));
}

void tst_CursorModel::failures_data()
{
    QTest::addColumn<HttpResponse>("response");
    QTest::addColumn<CursorFetchResult>("result");
    QTest::addColumn<bool>("suggestsLogin");
    using R = CursorFetchResult;
    // Each row pairs a response with the failure and status it must produce and whether signing in
    // again is suggested.
    QTest::newRow("not json") << HttpResponse {200, "<html>", {}, false, false}
                              << R {CursorReadFailure::make(K::notJSON), 200} << false;
    QTest::newRow("array") << HttpResponse {200, "[]", {}, false, false}
                           << R {CursorReadFailure::make(K::notObject), 200} << false;
    QTest::newRow("unknown fields") << HttpResponse {200, R"({"quota":1})", {}, false, false}
                                    << R {CursorReadFailure::make(K::noKnownFields), 200} << false;
    QTest::newRow("too large") << HttpResponse {200, {}, {}, false, true}
                               << R {CursorReadFailure::make(K::tooLarge), 200} << false;
    // Of these rows, only 403 suggests signing in again; 429 is a plain HTTP failure.
    QTest::newRow("forbidden") << HttpResponse {403, {}, {}, false, false}
                               << R {CursorReadFailure::notAuthenticated(403), 403} << true;
    QTest::newRow("busy") << HttpResponse {429, {}, {}, false, false} << R {CursorReadFailure::http(429), 429}
                          << false;
    // With no HTTP status, the network error code is carried into the failure text and no status
    // is kept.
    QTest::newRow("time-out") << HttpResponse {std::nullopt, {}, -1001, false, false}
                              << R {CursorReadFailure::network(u"erro -1001"_s), std::nullopt} << false;
    // A redirect off the site is reported as blocked, and no status is recorded for it.
    QTest::newRow("redirect off the site")
        << HttpResponse {302, {}, {}, true, false}
        << R {CursorReadFailure::make(K::redirectBlocked), std::nullopt} << false;
}

void tst_CursorModel::failures()
{
    QFETCH(HttpResponse, response);
    QFETCH(CursorFetchResult, result);
    QFETCH(bool, suggestsLogin);
    auto model = makeModel();
    model->refresh(true);
    m_http.finish(response);
    // Every row holds a failure, so std::get on the outcome cannot throw here.
    QCOMPARE(model->failure(), std::get<CursorReadFailure>(result.outcome));
    QCOMPARE(model->lastStatus(), result.status);
    QCOMPARE(model->suggestsLogin(), suggestsLogin);
    QCOMPARE(model->usage(), std::nullopt);
    QVERIFY(!model->isLoading());
}

void tst_CursorModel::spacingAndOneRequestAtATime()
{
    auto model = makeModel();
    model->refresh(true);
    // The refresh sent while one is already in flight sends nothing and sets no notice.
    model->refresh(true); // in flight
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(model->notice(), u""_s);
    answerOk();

    m_clock.advance(10);
    // Ten seconds after the answer, a non-forced refresh is skipped silently, while a forced one
    // shows the wait notice and sends nothing.
    model->refresh(false);
    QCOMPARE(model->notice(), u""_s);
    model->refresh(true);
    QCOMPARE(model->notice(), u"Espere alguns segundos antes de atualizar de novo."_s);
    QCOMPARE(m_http.requestCount(), 1);

    // Thirty seconds after the answer, the forced refresh is sent and the notice is cleared.
    m_clock.advance(20);
    model->refresh(true);
    QCOMPARE(m_http.requestCount(), 2);
    QCOMPARE(model->notice(), u""_s);

    // A redirect within the site is followed; one off it is not.
    m_http.redirect(QUrl(u"https://www2.cursor.com/api/usage-summary"_s), 302,
        HttpResponse {200, R"({"membershipType":"team"})", {}, false, false});
    // The answer reached through the followed redirect is parsed and its membership shown.
    QCOMPARE(model->usage()->membership, u"team"_s);
    m_clock.advance(30);
    model->refresh(true);
    m_http.redirect(QUrl(u"https://login.example.net/"_s), 302, HttpResponse {200, "{}", {}, false, false});
    QCOMPARE(model->failure(), CursorReadFailure::make(K::redirectBlocked));
    QCOMPARE(model->lastStatus(), std::nullopt);
}

void tst_CursorModel::timerRunsOnlyWhileActive()
{
    // Five minutes means the timer fires every 300 seconds once armed.
    auto model = makeModel(R"({"featureEnabled":true,"consentVersion":1,"refreshMinutes":5})");
    QVERIFY(!model->hasTimer());
    CursorModule module(*model);
    module.setActive(true);
    QVERIFY(model->hasTimer());
    QCOMPARE(m_http.requestCount(), 0); // arming does not read
    // Nothing at 299 s; the 300th second fires the first read.
    m_queue->advance(299);
    QCOMPARE(m_http.requestCount(), 0);
    m_queue->advance(1);
    QCOMPARE(m_http.requestCount(), 1);
    answerOk();
    // The timer rearms: another 300 s gives the second request.
    m_queue->advance(300);
    QCOMPARE(m_http.requestCount(), 2);

    // Switching the tab off stops the timer; the request in flight still lands.
    module.setActive(false);
    QVERIFY(!model->hasTimer());
    // The answer arriving after deactivation is still applied.
    answerOk();
    QCOMPARE(model->phase(), Phase::Ready);
    m_queue->advance(3600);
    QCOMPARE(m_http.requestCount(), 2);

    // With refreshMinutes 0, activating arms no timer.
    model->setRefreshMinutes(0);
    module.setActive(true);
    QVERIFY(!model->hasTimer());
    model->setRefreshMinutes(10); // not a choice: on request only
    // The refused value leaves the setting at 0; 15 is accepted and arms the timer at once.
    QCOMPARE(model->settings().refreshMinutes, 0);
    model->setRefreshMinutes(15);
    QVERIFY(model->hasTimer());
    // The setting is saved right away, and the stored bytes are compared exactly.
    QCOMPARE(m_store.values.value(SettingsKeys::cursor),
        QByteArray(R"({"consentVersion":1,"featureEnabled":true,"refreshMinutes":15})"));
}

void tst_CursorModel::diagnosticLine()
{
    auto model = makeModel(R"({"featureEnabled":false,"consentVersion":0,"refreshMinutes":0})", false);
    CursorModule module(*model);
    QCOMPARE(module.descriptor().id, ModuleID(u"cursor"_s));
    // Everything off, no session, no read yet: each field shows its empty form.
    QCOMPARE(module.diagnosticSummary(),
        u"cursor: recurso desligado, consentimento não, sessão no chaveiro não, atualização manual, última "
        u"leitura "
        u"ok: nunca, último HTTP: -, falha: -"_s);
    model->setFeatureEnabled(true);
    model->giveConsent();
    model->setRefreshMinutes(30);
    m_keychain.plant(CursorKeychain::service, CursorKeychain::account, cookie);
    model->refresh(true);
    // A 500 sets the failure and last HTTP status, while the last good reading stays at never.
    m_http.finish(500, {});
    QCOMPARE(module.diagnosticSummary(),
        u"cursor: recurso ligado, consentimento sim, sessão no chaveiro sim, atualização 30 min, última "
        u"leitura ok: "
        u"nunca, último HTTP: 500, falha: o Cursor respondeu HTTP 500"_s);
    // The session cookie must never appear in the diagnostic text.
    QVERIFY(!module.diagnosticSummary().contains(QString::fromLatin1(cookie)));
}

void tst_CursorModel::signInStoresTheCookieInTheKeyring()
{
    auto model = makeModel(enabledWithConsent, false);
    model->openLogin();
    QVERIFY(m_window.isOpen());
    // The window opens on the settings page and loads nothing else.
    QCOMPARE(m_window.loaded, QList<QUrl> {QUrl(u"https://cursor.com/settings"_s)});

    // Cookies of other names or sites are never taken.
    m_window.storedCookies = {{u"WorkosCursorSessionToken"_s, u".example.net"_s, u"other"_s},
        {u"workoscursorsessiontoken"_s, u".cursor.com"_s, u"lower"_s}};
    // A cookie under a lower-case name or on another domain is not taken, so the window stays
    // open.
    m_queue->advance(3);
    QVERIFY(m_window.isOpen());
    QVERIFY(!model->hasCookie());

    m_window.storedCookies.append({u"WorkosCursorSessionToken"_s, u".cursor.com"_s, u"fresh.value"_s});
    m_queue->advance(1);
    // Once the right cookie appears, the window closes, its store is wiped once, and the value
    // goes to the keychain.
    QVERIFY(!m_window.isOpen());
    QCOMPARE(m_window.wipeCount, 1);
    QVERIFY(model->hasCookie());
    QCOMPARE(
        m_keychain.item(CursorKeychain::service, CursorKeychain::account)->data, QByteArray("fresh.value"));
    // Signing in does not read usage, so the phase stays Unreadable.
    QCOMPARE(model->phase(), Phase::Unreadable);
    // The cookie value never reaches the log.
    for (const QString &line : OrviLog::shared().lines())
        QVERIFY(!line.contains(u"fresh.value"_s));

    // A keyring that refuses keeps nothing anywhere else.
    m_keychain.setFailure(KeychainStatus::notAvailable);
    model->signOut();
    model->openLogin();
    m_window.storedCookies = {{u"WorkosCursorSessionToken"_s, u"cursor.com"_s, u"second"_s}};
    m_queue->advance(1);
    QVERIFY(!model->hasCookie());
    // With the keychain refusing, the cookie is not stored in the settings store either; only the
    // settings key remains.
    QCOMPARE(m_store.values.keys(), QStringList {SettingsKeys::cursor});
}

void tst_CursorModel::signInWindowPolicies()
{
    auto model = makeModel(enabledWithConsent, false);
    model->openLogin();
    // Plain http and file URLs are refused; an https page on another host is allowed.
    QVERIFY(!m_window.navigate(QUrl(u"http://cursor.com/login"_s)));
    QVERIFY(!m_window.navigate(QUrl(u"file:///home"_s)));
    QVERIFY(m_window.navigate(QUrl(u"https://auth.example.org/sso"_s)));
    // Pop-up requests load in the same window if https; the javascript URL is dropped.
    m_window.requestNewWindow(QUrl(u"https://accounts.example.com/popup"_s));
    m_window.requestNewWindow(QUrl(u"javascript:alert(1)"_s));
    QCOMPARE(m_window.loaded,
        (QList<QUrl> {QUrl(u"https://cursor.com/settings"_s), QUrl(u"https://auth.example.org/sso"_s),
            QUrl(u"https://accounts.example.com/popup"_s)}));

    // The user closes it: its store is wiped and no cookie arrives afterwards.
    m_window.storedCookies = {{u"WorkosCursorSessionToken"_s, u"cursor.com"_s, u"late"_s}};
    m_window.userCloses();
    QVERIFY(!model->isLoginOpen());
    QCOMPARE(m_window.wipeCount, 1);
    m_queue->advance(5);
    QVERIFY(!model->hasCookie());

    // No sign-in before consent.
    model->setFeatureEnabled(false);
    model->openLogin();
    QCOMPARE(m_window.openCount, 1);
}

void tst_CursorModel::signOutForgetsEverything()
{
    auto model = makeModel();
    model->refresh(true);
    answerOk();
    model->signOut();
    // Signing out deletes the keychain item and clears the reading and its lines.
    QCOMPARE(m_keychain.item(CursorKeychain::service, CursorKeychain::account), std::nullopt);
    QCOMPARE(model->usage(), std::nullopt);
    QCOMPARE(model->readAt(), std::nullopt);
    QCOMPARE(model->phase(), Phase::NeedsLogin);
    QCOMPARE(model->usageLinesModel()->count(), 0);
}

void tst_CursorModel::linesModel()
{
    auto model = makeModel();
    // The tester is attached before data arrives, so it checks the model's signals while rows are
    // filled in.
    QAbstractItemModelTester tester(
        model->usageLinesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->refresh(true);
    answerOk();
    TextLinesModel *lines = model->usageLinesModel();
    QCOMPARE(lines->rowCount(), 2);
    QCOMPARE(lines->data(lines->index(1), TextLinesModel::LineRole).toString(), u"Usado: 50 de 200 (25%)"_s);
    // NumberRole counts from 1: row index 1 reports 2.
    QCOMPARE(lines->data(lines->index(1), TextLinesModel::NumberRole).toInt(), 2);
    // LineRole is exposed under the role name "line".
    QCOMPARE(lines->roleNames().value(TextLinesModel::LineRole), QByteArray("line"));
}

QTEST_MAIN(tst_CursorModel)
#include "tst_CursorModel.moc"
