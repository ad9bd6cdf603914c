/*
 * Drives the usage tab built on CursorModel through each model phase and checks what a person
 * would read and click. Every test builds the model in makeModel over in-memory settings,
 * keychain, HTTP loader, clock and main queue. It then pushes the model into a phase with refresh
 * calls and scripted HTTP answers, shows the module's tab through TabViewTest and walks the
 * visible item tree. init resets every simulated service and the clock so each test starts alike.
 * cleanup closes the view, then drops the module and then the model, and fails on any QML warning
 * collected meanwhile.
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
#include "support/TabViewTest.hpp"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Phase = CursorModel::Phase;

namespace {
// Feature on and consent given; the "needs consent" row swaps in a consentVersion of 0 to get
// NeedsConsent instead.
const QByteArray enabledWithConsent = R"({"featureEnabled":true,"consentVersion":1,"refreshMinutes":0})";
// A 200 body with used 50 and limit 200, which the ready face shows as 50 de 200 with 50/200 =
// 25%.
const QByteArray goodAnswer
    = R"({"membershipType":"pro","individualUsage":{"plan":{"used":50,"limit":200}}})";
// Last entry of most expected lists; the unreadable rows read only inside the face item, so it is
// left out there.
const QString footer
    = u"Não oficial: formato do endereço não confirmado e pode quebrar a qualquer momento."_s;

// Every text a person sees under `root`, in the order the tab stacks them (button labels included).
QStringList visibleTexts(QQuickItem *root)
{
    // Pre-order walk: a parent's text comes before its children's, and children follow
    // childItems() order.
    QStringList texts;
    // A hidden item prunes its whole subtree, so texts of the other faces stacked in the tab never
    // reach the list.
    if (!root || !root->isVisible())
        return texts;
    // Only text items count, and empty ones are dropped so they never shift the expected order.
    if (root->inherits("QQuickText") && !root->property("text").toString().isEmpty())
        texts.append(root->property("text").toString());
    for (QQuickItem *child : root->childItems())
        texts += visibleTexts(child);
    return texts;
}

// The visible button with that label, or null.
QQuickItem *button(QQuickItem *root, const QString &label)
{
    // Same pruning as visibleTexts, so a label on a hidden face is never found and the caller gets
    // null.
    if (!root || !root->isVisible())
        return nullptr;
    // Exact label match; the first hit in depth-first order wins.
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == label)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = button(child, label))
            return found;
    return nullptr;
}
} // namespace

// The Cursor tab as the user sees it, over an in-memory keyring and HTTP.
class tst_CursorTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void eachPhaseHasItsFace_data();
    void eachPhaseHasItsFace();
    void unreadableFace_data();
    void unreadableFace();
    void buttonsCallTheModel();

private:
    void makeModel(const QByteArray &settings, bool withCookie);
    void show() { showModuleTab(*m_module); }
    // Requires exactly one request in flight, so a step that fired none or two fails here before
    // the response is delivered.
    void answer(const HttpResponse &response)
    {
        QCOMPARE(m_http.pendingCount(), 1);
        m_http.finish(response);
    }

    // Starting time; init sets it again because unreadableFace and buttonsCallTheModel advance it.
    SimClock m_clock {QDateTime(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC)};
    // Held by pointer so init can rebuild it over the reset clock for each test function.
    std::unique_ptr<SimMainQueue> m_queue;
    MemoryDataStore m_store;
    MemoryKeychain m_keychain;
    SimHttpLoader m_http;
    SimSignInWindow m_window;
    std::unique_ptr<CursorModel> m_model;
    // Built over *m_model, so cleanup resets it before the model.
    std::unique_ptr<CursorModule> m_module;
    // Counts calls of the model's onOpenSettings hook, which makeModel wires up.
    int m_settingsOpened = 0;
};

void tst_CursorTabView::init()
{
    // Any warning (a click outside the window) fails the test; the tab's own are checked in cleanup().
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // Collects QML warnings until cleanup, which requires there were none.
    test::QmlWarnings::start();
    m_clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(15, 0), Qt::UTC));
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    // Each simulated service is reset by value, so stored settings, cookies and pending requests
    // of an earlier row don't carry over.
    m_store = {};
    m_keychain = {};
    m_http = {};
    m_settingsOpened = 0;
    // The log is a shared instance that outlives each test function, so it is emptied here.
    OrviLog::shared().clear();
}

void tst_CursorTabView::cleanup()
{
    // The view shows the module's tab, so it closes before the module and model that tab reads are
    // destroyed.
    closeView();
    m_module.reset();
    m_model.reset();
    test::QmlWarnings::stopAndExpectNone();
}

void tst_CursorTabView::makeModel(const QByteArray &settings, bool withCookie)
{
    // Settings are planted under the key before the model is constructed.
    m_store.values.insert(SettingsKeys::cursor, settings);
    // Without this cookie the model lands in NeedsLogin, as the "needs login" row expects.
    if (withCookie)
        m_keychain.plant(CursorKeychain::service, CursorKeychain::account, "sess.ion-Token_1");
    m_model = std::make_unique<CursorModel>(
        CursorServices {m_store, m_keychain, m_http, m_clock, *m_queue, QTimeZone(-3 * 3600), &m_window});
    m_model->onOpenSettings = [this] { ++m_settingsOpened; };
    m_module = std::make_unique<CursorModule>(*m_model);
}

void tst_CursorTabView::eachPhaseHasItsFace_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("cookie");
    // Stages are cumulative: eachPhaseHasItsFace runs every stage up to the number given.
    QTest::addColumn<int>(
        "steps"); // 0 nothing, 1 a request in flight, 2 a good reading, 3 a good reading then off
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QStringList>("texts");
    const QString title = u"Uso do Cursor"_s;
    // Three steps turn the feature off after a good reading, showing that Disabled wins over a
    // stored cookie and a reading.
    QTest::newRow("disabled, even with a cookie and a reading")
        << enabledWithConsent << true << 3 << Phase::Disabled
        << QStringList {title, u"Recurso experimental desligado."_s,
               u"Usa um endereço interno do Cursor e tem risco para a sua conta. Leia o aviso e ative em "
               u"Ajustes > Avançado."_s,
               u"Abrir Ajustes"_s, footer};
    QTest::newRow("needs consent") << QByteArray(
        R"({"featureEnabled":true,"consentVersion":0,"refreshMinutes":0})")
                                   << true << 0 << Phase::NeedsConsent
                                   << QStringList {
                                          title, u"Falta o seu consentimento."_s, u"Abrir Ajustes"_s, footer};
    QTest::newRow("needs login") << enabledWithConsent << false << 0 << Phase::NeedsLogin
                                 << QStringList {title, u"Entre no Cursor para ver o uso."_s,
                                        u"O login é feito numa janela do Orvi, em Ajustes > Avançado."_s,
                                        u"Abrir Ajustes"_s, footer};
    QTest::newRow("loading") << enabledWithConsent << true << 1 << Phase::Loading
                             << QStringList {title, u"Lendo o uso…"_s, footer};
    QTest::newRow("ready") << enabledWithConsent << true << 2 << Phase::Ready
                           << QStringList {title, u"Plano: pro"_s, u"Usado: 50 de 200 (25%)"_s,
                                  u"lido agora há pouco"_s, u"Atualizar"_s, footer};
    // With consent and cookie but no refresh asked (0 steps), the phase is Unreadable with no
    // reading yet, not Loading.
    QTest::newRow("unreadable, nothing read yet")
        << enabledWithConsent << true << 0 << Phase::Unreadable
        << QStringList {title, u"Não consegui ler: ainda não há leitura."_s, u"Tentar de novo"_s, footer};
}

void tst_CursorTabView::eachPhaseHasItsFace()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, cookie);
    QFETCH(int, steps);
    QFETCH(Phase, phase);
    QFETCH(QStringList, texts);
    makeModel(settings, cookie);
    // Each stage runs only if the row's count reaches it, so "ready" (2) does refresh and answer,
    // and "disabled" (3) also switches the feature off.
    if (steps >= 1)
        m_model->refresh(true);
    if (steps >= 2)
        answer(HttpResponse {200, goodAnswer, {}, false, false});
    if (steps >= 3)
        m_model->setFeatureEnabled(false);
    // The tab is shown only after the model reached its phase.
    show();
    QCOMPARE(m_model->phase(), phase);
    // Waits until layout settles so the visibility read by the walk is final.
    QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
    QCOMPARE(visibleTexts(m_tab), texts);
    // The loading face has its own item checked beyond its text.
    if (phase == Phase::Loading)
        QVERIFY(test::visibleItem(m_tab, "loadingFace"));
    if (phase == Phase::Ready)
        test::saveShot(m_view.get(), u"cursor-tab-ready.png"_s);
}

void tst_CursorTabView::unreadableFace_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<HttpResponse>("failure");
    QTest::addColumn<QStringList>("texts");
    // With readBefore, a good reading lands 120 s before the failure, so the face also shows that
    // older value.
    QTest::newRow("expired session under an older reading")
        << true << HttpResponse {401, "{}", {}, false, false}
        << QStringList {u"Não consegui ler: a sessão expirou ou foi recusada (HTTP 401); entre de novo."_s,
               u"Último valor lido (lido há 2 min):"_s, u"Plano: pro"_s, u"Usado: 50 de 200 (25%)"_s,
               u"Tentar de novo"_s, u"Abrir Ajustes"_s};
    QTest::newRow("refused, nothing read before")
        << false << HttpResponse {403, {}, {}, false, false}
        << QStringList {u"Não consegui ler: a sessão expirou ou foi recusada (HTTP 403); entre de novo."_s,
               u"Tentar de novo"_s, u"Abrir Ajustes"_s};
    // The row with the last response flag set offers only a retry, no settings button.
    QTest::newRow("too large: signing in would not help")
        << false << HttpResponse {200, {}, {}, false, true}
        << QStringList {u"Não consegui ler: a resposta é grande demais."_s, u"Tentar de novo"_s};
}

void tst_CursorTabView::unreadableFace()
{
    QFETCH(bool, readBefore);
    QFETCH(HttpResponse, failure);
    QFETCH(QStringList, texts);
    makeModel(enabledWithConsent, true);
    if (readBefore) {
        m_model->refresh(true);
        answer(HttpResponse {200, goodAnswer, {}, false, false});
        // 120 s later the older reading is 2 minutes old, which the face prints as "há 2 min".
        m_clock.advance(120);
    }
    m_model->refresh(true);
    answer(failure);
    show();
    QCOMPARE(m_model->phase(), Phase::Unreadable);
    QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
    // Texts are read only inside the unreadable face, so the title and footer outside it are not
    // expected.
    QQuickItem *face = test::visibleItem(m_tab, "unreadableFace");
    QCOMPARE(visibleTexts(face), texts);
    // The failure title keeps a fixed orange colour in every row.
    QCOMPARE(
        test::visibleItem(face, "failureTitle")->property("color").value<QColor>(), QColor(u"#ff9f0a"_s));
    if (readBefore)
        test::saveShot(m_view.get(), u"cursor-tab-unreadable.png"_s);
}

void tst_CursorTabView::buttonsCallTheModel()
{
    makeModel(enabledWithConsent, true);
    m_model->refresh(true);
    answer(HttpResponse {200, goodAnswer, {}, false, false});
    show();
    // No notice is shown before any click.
    QVERIFY(!test::visibleItem(m_tab, "notice"));
    // Too early: only the spacing notice, under the card.
    m_clock.advance(10);
    // 10 s after the reading the click is refused: the request count stays at 1 and only the
    // spacing notice appears.
    test::clickCentre(m_view.get(), button(m_tab, u"Atualizar"_s));
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(test::visibleText(m_tab, "notice"), u"Espere alguns segundos antes de atualizar de novo."_s);
    // Now 30 s since the first reading, so this click is accepted and a second request goes out.
    m_clock.advance(20);
    test::clickCentre(m_view.get(), button(m_tab, u"Atualizar"_s));
    QCOMPARE(m_http.requestCount(), 2);
    // A 401 moves the tab to the unreadable face, which carries both the settings and retry
    // buttons.
    answer(HttpResponse {401, "{}", {}, false, false});
    test::clickCentre(m_view.get(), button(m_tab, u"Abrir Ajustes"_s));
    QCOMPARE(m_settingsOpened, 1);
    // 30 s after the failed request the retry is accepted and a third request goes out.
    m_clock.advance(30);
    test::clickCentre(m_view.get(), button(m_tab, u"Tentar de novo"_s));
    QCOMPARE(m_http.requestCount(), 3);
}

QTEST_MAIN(tst_CursorTabView)
#include "tst_CursorTabView.moc"
