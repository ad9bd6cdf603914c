/*
 * Drives the QML settings cards for the SafariMediaProvider and the system now-playing source
 * inside a real QQuickView. The SectionViewTest helpers find items by object name, click them,
 * read their text and save screenshots. init builds a fresh clock, main queue, scripting
 * simulator, defaults and provider for every test, and cleanup drops the view before the provider
 * it shows. The system-card tests give a ScriptedAdapterRunner to a SystemNowPlayingProvider and
 * answer its streams and runs by hand. They then pump the queue with runPending so the results
 * reach the view.
 */
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/MediaSources/SystemNowPlayingSectionModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "tests/support/SectionViewTest.hpp"

#include "support/ScriptedAdapterRunner.hpp"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_MediaSettingsSections : public test::SectionViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void safariOptInGoesThroughTheWarning();
    void safariHostsEditorShowsTheCleanedList();
    void safariWarningFollowsTheReader();
    void safariSectionCollapses();
    void systemCardStates();
    void systemCardTestAndNotice();

private:
    // Loads one file from the settings QML resource folder into a 560×900 view on a dark
    // background. It returns the root item, or null when loading fails, which is why every caller
    // wraps it in QVERIFY.
    QQuickItem *show(const char *file, const QVariantMap &properties)
    {
        return showAlone(QUrl(u"qrc:/qt/qml/Orvi/Settings/qml/"_s + QLatin1String(file)), properties,
            QColor(30, 30, 32), QSize(560, 900));
    }

    // These are unique_ptr members so that init can rebuild them for each test. The queue borrows
    // the clock, the scripting simulator borrows the queue, and the provider borrows all of them.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SafariMediaProvider> m_safari;
};

void tst_MediaSettingsSections::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_safari = std::make_unique<SafariMediaProvider>(*m_defaults, *m_scripting, *m_queue, *m_clock);
    m_view = std::make_unique<QQuickView>();
}

// The view goes first and m_root is cleared with it, because the view's items still refer to the
// provider that is reset next.
void tst_MediaSettingsSections::cleanup()
{
    m_view.reset();
    m_root = nullptr;
    m_safari.reset();
}

void tst_MediaSettingsSections::safariOptInGoesThroughTheWarning()
{
    QVERIFY(show("SafariSettingsSection.qml", {{u"safari"_s, QVariant::fromValue(m_safari.get())}}));
    QCOMPARE(text("safariOffText"),
        u"Desligado: o Orvi não fala com o Safari. O Spotify e o app Música continuam funcionando normalmente."_s);
    QVERIFY(!item("safariWarning"));
    QVERIFY(!item("safariOnPart"));

    // The clickable control is a child named "switch" inside the safariSwitch row, not the row
    // itself.
    QQuickItem *toggle = item("safariSwitch")->findChild<QQuickItem *>(u"switch"_s);
    QVERIFY(toggle);
    // Switching on only shows the warning: the switch and the reader stay off until it is accepted.
    click(toggle);
    QVERIFY(item("safariWarning"));
    QVERIFY(!m_safari->isEnabled());
    QCOMPARE(toggle->property("checked"), QVariant(false));
    click(item("safariCancel"));
    QVERIFY(!item("safariWarning"));
    QVERIFY(!m_safari->isEnabled());

    click(toggle);
    saveShot(u"safari-settings-warning.png"_s);
    click(item("safariAccept"));
    QVERIFY(m_safari->isEnabled());
    QCOMPARE(toggle->property("checked"), QVariant(true));
    QVERIFY(!item("safariWarning"));
    QCOMPARE(text("safariStatus"), u"Estado: Safari fechado"_s);
    QCOMPARE(text("safariNotice"), u"Abra o Safari e tente de novo (o Orvi não abre o Safari sozinho)."_s);
    saveShot(u"safari-settings-on.png"_s);

    // The test result starts with a line saying the browser is closed, and more lines follow it,
    // so only the prefix is compared.
    click(item("safariTestButton"));
    QVERIFY(
        item("safariTestResult")
            ->property("text")
            .toString()
            .startsWith(u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho).\n"_s));
}

void tst_MediaSettingsSections::safariHostsEditorShowsTheCleanedList()
{
    // The enabled key is written first and the provider rebuilt, so the new provider starts
    // enabled and the card shows its hosts editor right away.
    m_defaults->setValue(SafariMediaProvider::enabledKey, true);
    m_safari = std::make_unique<SafariMediaProvider>(*m_defaults, *m_scripting, *m_queue, *m_clock);
    QVERIFY(show("SafariSettingsSection.qml", {{u"safari"_s, QVariant::fromValue(m_safari.get())}}));
    QQuickItem *editor = item("safariHostsEditor");
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(),
        u"youtube.com\nmusic.youtube.com\nopen.spotify.com\nsoundcloud.com\ndeezer.com\nbandcamp.com"_s);
    editor->setProperty("text", u"www.vimeo.com\nvimeo.com, nada disso!"_s);
    click(item("safariSaveHosts"));
    QCOMPARE(editor->property("text").toString(), u"vimeo.com"_s);
    QCOMPARE(m_defaults->value(SafariMediaProvider::hostsKey), QVariant(u"vimeo.com"_s));
    click(item("safariRestoreHosts"));
    QCOMPARE(editor->property("text").toString(),
        u"youtube.com\nmusic.youtube.com\nopen.spotify.com\nsoundcloud.com\ndeezer.com\nbandcamp.com"_s);
}

void tst_MediaSettingsSections::safariWarningFollowsTheReader()
{
    QVERIFY(show("SafariSettingsSection.qml", {{u"safari"_s, QVariant::fromValue(m_safari.get())}}));
    QQuickItem *toggle = item("safariSwitch")->findChild<QQuickItem *>(u"switch"_s);
    QVERIFY(toggle);
    click(toggle);
    QVERIFY(item("safariWarning"));
    // Turned on elsewhere while the warning shows: the warning goes.
    m_safari->setEnabled(true);
    QVERIFY(!item("safariWarning"));
    QCOMPARE(toggle->property("checked"), QVariant(true));
    QVERIFY(item("safariOnPart"));
}

void tst_MediaSettingsSections::safariSectionCollapses()
{
    QVERIFY(show("SafariSettingsSection.qml", {{u"safari"_s, QVariant::fromValue(m_safari.get())}}));
    QVERIFY(item("safariSwitch"));
    // The disclosure toggles the root's `expanded` property, and collapsed content is removed from
    // the tree rather than hidden, so item() finds neither the content nor the switch.
    click(item("safariDisclosure"));
    QCOMPARE(m_root->property("expanded"), QVariant(false));
    QVERIFY(!item("safariContent"));
    QVERIFY(!item("safariSwitch"));
    click(item("safariDisclosure"));
    QVERIFY(item("safariSwitch"));
}

void tst_MediaSettingsSections::systemCardStates()
{
    // The runner is moved into the provider, and a reference is kept to feed it exits and answers.
    // `owned` must not be used after the move.
    auto owned = std::make_unique<test::ScriptedAdapterRunner>();
    test::ScriptedAdapterRunner &runner = *owned;
    SimSystemLog log;
    MemoryUserDefaults defaults;
    SystemNowPlayingProvider provider(defaults, std::move(owned), *m_queue, *m_clock, log, u"/home/t"_s);
    // While the provider is off, the card shows only the off text: no status, no test button and
    // no details.
    provider.setEnabled(false);
    SystemNowPlayingSectionModel model(provider, m_safari.get(), u"Linux 6.1.0"_s);
    QVERIFY(show("SystemNowPlayingSettingsSection.qml", {{u"model"_s, QVariant::fromValue(&model)}}));
    QCOMPARE(text("systemIntro"),
        u"Sempre ligado (rodada 9). Helper local nowplaying-adapter.pl v0.7.7; MPRIS no barramento da sessão."_s);
    QCOMPARE(
        text("systemOffText"), u"Desligado: o Orvi não roda o helper. O Spotify continua funcionando."_s);
    QVERIFY(!item("systemStatus"));
    QVERIFY(!item("systemTestButton"));
    QVERIFY(!item("systemDetails"));

    provider.setEnabled(true);
    QVERIFY(!item("systemOffText"));
    QCOMPARE(text("systemStatus"), u"Estado: desligado"_s);
    QVERIFY(item("systemTestButton"));
    QVERIFY(!item("systemRetryButton"));
    QVERIFY(!item("systemTestSummary"));

    // The stream falls: the card offers a fresh start, which stops the old child and launches anew.
    provider.start();
    m_queue->runPending();
    QCOMPARE(runner.streams.size(), 1);
    QVERIFY(!item("systemRetryButton"));
    runner.streams.last().onExit(3, u"morreu"_s, 10);
    m_queue->runPending();
    QCOMPARE(text("systemStatus"), u"Estado: caiu (saída 3); tentando de novo em 2 s"_s);
    QVERIFY(item("systemRetryButton"));
    saveShot(u"system-now-playing-settings.png"_s);
    const int stops = runner.stops;
    // Retry stops the old child once and opens a second stream at once, and the status goes back
    // to starting.
    click(item("systemRetryButton"));
    QCOMPARE(runner.stops, stops + 1);
    QCOMPARE(runner.streams.size(), 2);
    QCOMPARE(text("systemStatus"), u"Estado: iniciando"_s);
    QVERIFY(!item("systemRetryButton"));
    // The restart's fresh policy: the next fall waits the first delay again.
    runner.streams.last().onExit(3, u"morreu"_s, 10);
    m_queue->runPending();
    QCOMPARE(text("systemStatus"), u"Estado: caiu (saída 3); tentando de novo em 2 s"_s);
    // The view is dropped here because the provider and the section model are locals that die when
    // this function returns.
    m_view.reset();
}

void tst_MediaSettingsSections::systemCardTestAndNotice()
{
    auto owned = std::make_unique<test::ScriptedAdapterRunner>();
    test::ScriptedAdapterRunner &runner = *owned;
    SimSystemLog log;
    MemoryUserDefaults defaults;
    SystemNowPlayingProvider provider(defaults, std::move(owned), *m_queue, *m_clock, log, u"/home/t"_s);
    provider.setEnabled(true);
    SystemNowPlayingSectionModel model(provider, m_safari.get(), u"Linux 6.1.0"_s);
    QVERIFY(show("SystemNowPlayingSettingsSection.qml", {{u"model"_s, QVariant::fromValue(&model)}}));
    QVERIFY(!item("systemNotice"));
    QVERIFY(!item("systemTestProgress"));

    // While a test is running, its progress item shows and the button is disabled, so the second
    // click adds no run.
    click(item("systemTestButton"));
    QCOMPARE(runner.runs.size(), 1);
    QVERIFY(item("systemTestProgress"));
    QCOMPARE(item("systemTestButton")->isEnabled(), false);
    // A second press while the test runs starts nothing.
    click(item("systemTestButton"));
    QCOMPARE(runner.runs.size(), 1);

    // The answer "null" only takes effect once the queue runs. It ends the test, re-enables the
    // button and yields both the summary and the notice.
    runner.answer(u"null"_s);
    m_queue->runPending();
    QVERIFY(!item("systemTestProgress"));
    QCOMPARE(item("systemTestButton")->isEnabled(), true);
    QCOMPARE(text("systemTestSummary"),
        u"o adaptador respondeu, mas o sistema não informou nenhuma mídia (saída vazia) (saída 0, 0.3 s)"_s);
    // An empty answer is not a reading: the source says it cannot read the system's player.
    QCOMPARE(text("systemNotice"),
        u"Não consegui ler o Now Playing do sistema (o MPRIS do computador pode ter mudado — não "
        u"confirmado). O Spotify segue funcionando. Copie o diagnóstico no ícone do Orvi na bandeja."_s);
    // The details start with the source's state and the running system given to the section.
    QCOMPARE(text("systemDetails").section(u'\n', 0, 1),
        u"Ligado: sim (padrão; não pede permissão)\nSistema: Linux 6.1.0"_s);
    saveShot(u"system-now-playing-tested.png"_s);
    // The view goes before the provider it shows.
    m_view.reset();
}

QTEST_MAIN(tst_MediaSettingsSections)
#include "tst_MediaSettingsSections.moc"
