/*
 * Shows the real settings window from QML on a simulated laptop screen, with a simulated HTTP
 * loader behind the feedback form. The tests work the feedback tab through clicks, typing and key
 * presses. Items are looked up by object name among visible items only, so a hidden item reads as
 * null, or as the text "<hidden>". Each test starts from a new Fixture and window opened on the
 * feedback tab, and saves a screenshot of each state it reaches.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/FeedbackFormController.hpp"
#include "app/Settings/SettingsNavigation.hpp"
#include "app/Settings/SettingsPageRegistry.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "core/Home/OrviShortcutStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/SettingsWindowBench.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// The controller comes last because its services hold references to the engine, navigation, pages,
// registry, store and http above it. It also uses the bench's preferences, shortcuts, screens,
// defaults and queue.
struct Fixture : test::SettingsWindowBench {
    Fixture()
    {
        useLaptopScreen();
        QmlModule::install(engine);
    }

    SimLoginItem loginItem;
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    OrviShortcutStore shortcutStore {defaults};
    SimHttpLoader http;
    SettingsNavigation navigation;
    SettingsPageRegistry pages;
    QQmlEngine engine;
    // Among the services, the feedback form's loader is the simulated http, and the OS version is
    // 6.1.0, which the attachments text shows.
    SettingsWindowController controller {
        SettingsWindowServices {engine, navigation, pages, registry, shortcutStore, queue,
            {prefs, shortcuts, loginItem, screens, defaults, nullptr, {}, {}, {}, [] { return true; }, false,
                {}, u"0.1.0"_s},
            nullptr, nullptr, [] { return true; }, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, &http,
            QString(), u"6.1.0"_s}};
};

} // namespace

// The feedback tab in the settings window, as the user meets it.
class tst_FeedbackSettingsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void freshForm();
    void draftAndOutcomeOutlastTheTab();
    void successEmptiesTheForm();

private:
    QQuickWindow *window() const { return m_f->controller.window(); }
    FeedbackFormController &form() const { return *m_f->controller.feedback(); }
    QQuickItem *item(const QString &name) const { return test::visibleItem(window()->contentItem(), name); }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        // A hidden or missing item reads as "<hidden>", so a comparison fails with a readable
        // value.
        return found ? found->property("text").toString() : u"<hidden>"_s;
    }
    QString colour(const QString &name) const
    {
        // Colours are compared as #AARRGGBB strings; the item must be visible here.
        return item(name)->property("color").value<QColor>().name(QColor::HexArgb);
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        // Puts the missing item's name in the failure message.
        QVERIFY2(target, qPrintable(name));
        test::clickNow(window(), target);
    }
    void typeText(const QString &text) { test::typeText(window(), text); }
    void showTab(SettingsNavigation::Tab tab)
    {
        m_f->navigation.setTab(tab);
        // QTRY polls until the feedback page is present on its own tab, or gone on any other,
        // since the change may need events to run first.
        QTRY_VERIFY(tab == SettingsNavigation::Feedback ? item(u"feedbackPage"_s) != nullptr
                                                        : item(u"feedbackPage"_s) == nullptr);
    }
    void saveShot(const QString &name) { test::saveShot(window(), u"feedback-"_s + name + u".png"_s); }

    std::unique_ptr<Fixture> m_f;
};

void tst_FeedbackSettingsPage::init()
{
    // A new Fixture per test, so no draft or outcome carries over between tests.
    m_f = std::make_unique<Fixture>();
    QVERIFY(m_f->controller.feedback());
    m_f->controller.show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    showTab(SettingsNavigation::Feedback);
}

void tst_FeedbackSettingsPage::cleanup()
{
    // Destroys the window and engine before the next test's init.
    m_f.reset();
}

void tst_FeedbackSettingsPage::freshForm()
{
    QCOMPARE(text(u"cardTitle"_s), u"Mandar feedback"_s);
    QCOMPARE(text(u"feedbackCounter"_s), u"0/4000"_s);
    QCOMPARE(colour(u"feedbackCounter"_s), u"#a6ffffff"_s);
    QCOMPARE(text(u"wantsReplyLink"_s), u"quero resposta"_s);
    QCOMPARE(item(u"feedbackEmail"_s), nullptr);
    QCOMPARE(item(u"feedbackStatus"_s), nullptr);
    QCOMPARE(item(u"feedbackSpinner"_s), nullptr);
    QCOMPARE(item(u"sendFeedbackButton"_s)->isEnabled(), false);
    QCOMPARE(text(u"feedbackAttachments"_s),
        u"Vai junto: Orvi 0.1.0 (?) e Linux 6.1.0. Nada mais é coletado; só sai quando você aperta Enviar."_s);
    // Every visible text on the page uses plain text format, so no message or server text is read
    // as markup.
    for (QQuickItem *shown : test::textItems(item(u"feedbackPage"_s), true))
        QVERIFY2(shown->property("textFormat").toInt() == Qt::PlainText,
            qPrintable(shown->property("text").toString()));
    // Ctrl+Return with nothing to send does nothing.
    QTest::keyClick(window(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(m_f->http.requestCount(), 0);
    saveShot(u"fresh"_s);
}

void tst_FeedbackSettingsPage::draftAndOutcomeOutlastTheTab()
{
    click(u"feedbackMessage"_s);
    typeText(u"O pill some no segundo monitor"_s);
    QCOMPARE(form().message(), u"O pill some no segundo monitor"_s);
    // The typed message has 30 characters, counting spaces.
    QCOMPARE(text(u"feedbackCounter"_s), u"30/4000"_s);
    click(u"wantsReplyLink"_s);
    QTRY_VERIFY(item(u"feedbackEmail"_s));
    // The e-mail field replaces the reply link rather than appearing beside it.
    QCOMPARE(item(u"wantsReplyLink"_s), nullptr);
    QCOMPARE(item(u"feedbackEmail"_s)->property("placeholderText").toString(),
        u"seu e-mail (se quiser retorno)"_s);
    click(u"feedbackEmail"_s);
    typeText(u"ana@exemplo"_s);
    QCOMPARE(text(u"feedbackStatus"_s), u"Esse e-mail não parece válido (ou deixe em branco)."_s);
    QCOMPARE(colour(u"feedbackStatus"_s), u"#ffff9f0a"_s);
    QCOMPARE(item(u"sendFeedbackButton"_s)->isEnabled(), false);
    saveShot(u"invalid-email"_s);

    // Away and back: the draft is all there.
    showTab(SettingsNavigation::General);
    showTab(SettingsNavigation::Feedback);
    // The draft lives in the form controller, not the page. So the page, gone while General was
    // shown, comes back with its text and warning.
    QCOMPARE(text(u"feedbackMessage"_s), u"O pill some no segundo monitor"_s);
    QCOMPARE(text(u"feedbackEmail"_s), u"ana@exemplo"_s);
    QCOMPARE(text(u"feedbackStatus"_s), u"Esse e-mail não parece válido (ou deixe em branco)."_s);

    click(u"feedbackEmail"_s);
    typeText(u".com"_s);
    // Adding .com makes the address plausible and enables sending.
    QTRY_VERIFY(item(u"sendFeedbackButton"_s)->isEnabled());
    click(u"sendFeedbackButton"_s);
    QCOMPARE(m_f->http.requestCount(), 1);
    QTRY_VERIFY(item(u"feedbackSpinner"_s));
    QCOMPARE(text(u"feedbackStatus"_s), u"Enviando…"_s);
    // While sending, both fields and the button are disabled, and the spinner shows.
    QCOMPARE(item(u"feedbackMessage"_s)->isEnabled(), false);
    QCOMPARE(item(u"feedbackEmail"_s)->isEnabled(), false);
    QCOMPARE(item(u"sendFeedbackButton"_s)->isEnabled(), false);
    saveShot(u"sending"_s);

    // The answer comes while another tab is shown; the outcome waits for the user.
    showTab(SettingsNavigation::General);
    // The failure arrives while the page is away. It must be waiting when the tab returns, with
    // the draft kept and sending enabled again.
    m_f->http.finish(503, {});
    showTab(SettingsNavigation::Feedback);
    QCOMPARE(text(u"feedbackStatus"_s), u"Erro no servidor (503). Tente mais tarde."_s);
    QCOMPARE(colour(u"feedbackStatus"_s), u"#ffff453a"_s);
    QCOMPARE(text(u"feedbackMessage"_s), u"O pill some no segundo monitor"_s);
    QCOMPARE(text(u"feedbackEmail"_s), u"ana@exemplo.com"_s);
    QCOMPARE(item(u"feedbackSpinner"_s), nullptr);
    QVERIFY(item(u"sendFeedbackButton"_s)->isEnabled());
    saveShot(u"failed"_s);
}

void tst_FeedbackSettingsPage::successEmptiesTheForm()
{
    click(u"feedbackMessage"_s);
    typeText(u"Valeu pelo app"_s);
    QTRY_VERIFY(item(u"sendFeedbackButton"_s)->isEnabled());
    // Once sending is enabled, Ctrl+Return sends just as the button does.
    QTest::keyClick(window(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(m_f->http.requestCount(), 1);
    // No reply was asked for, so the body has no email key.
    QCOMPARE(m_f->http.pending().postBody,
        QByteArray(R"({"appBuild":"?","appVersion":"0.1.0","client":"orvi-linux","macOSVersion":"6.1.0",)"
                   R"("message":"Valeu pelo app"})"));
    m_f->http.finish(200, {});
    // After the 200, the page empties, the status shows success, the counter returns to 0/4000,
    // and the reply link comes back in place of the e-mail field.
    QTRY_COMPARE(text(u"feedbackMessage"_s), QString());
    QCOMPARE(text(u"feedbackStatus"_s), u"Valeu! Feedback enviado."_s);
    QCOMPARE(colour(u"feedbackStatus"_s), u"#ff30d158"_s);
    QCOMPARE(text(u"feedbackCounter"_s), u"0/4000"_s);
    QVERIFY(item(u"wantsReplyLink"_s));
    QCOMPARE(item(u"feedbackEmail"_s), nullptr);
    QCOMPARE(item(u"sendFeedbackButton"_s)->isEnabled(), false);
    saveShot(u"sent"_s);
}

QTEST_MAIN(tst_FeedbackSettingsPage)
#include "tst_FeedbackSettingsPage.moc"
