/*
 * Drives the backup card on the general page of the settings window: export through the sim save
 * panel, a preview of an import that changes many settings, applying it with Return, and the
 * refused and cancelled outcomes with their message colours. The Fixture extends the settings
 * window bench with three registered modules, a clipboard whose storage opening always fails with
 * bad key data, notes over sim files, and the settings window controller built last over all of
 * them. init shows the window and waits until the card is visible. scrollToCard brings the card
 * near the top before clicks, and checkPlainTexts asserts that every text in the card renders as
 * plain text, so markup in imported values such as the tags in kEverythingElse shows literally.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/SettingsBackupController.hpp"
#include "app/Settings/SettingsViewModel.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Home/OrviShortcutStore.hpp"
#include "core/Modules/AboutModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/DefaultsDataStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimUserFiles.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/SettingsWindowBench.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A file in which nearly every carried setting differs from the defaults: 37 changes.
const QByteArray kEverythingElse
    = R"({"app":"Orvi","schemaVersion":1,"exportedAt":"2025-01-01T00:00:00Z","settings":{
  "modules":{"order":["calculadora","home"],"enabled":{"calculadora":false,"notas":false}},
  "shell":{"styleMode":"pill","openTrigger":"click","panelWidth":700,"panelHeight":400,"backgroundOpacity":0.6,"hideInFullScreen":false},
  "clipboard":{"retentionDays":90,"itemLimitMB":50,"pasteOnClick":true,"ignoredApps":["<b>org.example.Vault</b>"]},
  "notes":{"monospaced":true,"sort":"titleAscending"},
  "meetings":{"showTextInMenuBar":false,"lookaheadHours":12,"titleMaxChars":40,"leadMinutes":10},
  "caffeine":{"duration":0,"mode":"systemOnly","showRemainingInMenuBar":true},
  "pomodoro":{"focusMinutes":50,"shortBreakMinutes":10,"longBreakMinutes":30,"cyclesBeforeLongBreak":6,
    "autoStartNext":true,"notifyOnPhaseEnd":false,"endSoundEnabled":false,"showCounterInMenuBar":true,
    "focusSoundID":"chuva-suave","soundVolume":0.9,"soundDuringBreaks":true},
  "shortcuts":[{"name":"togglePanel","keyCode":0,"modifiers":6400},{"name":"openClipboard"},
    {"name":"pastePlainText","keyCode":9,"modifiers":2304},{"name":"toggleCaffeine"}],
  "<i>tema</i>":1}})";

// The bench base supplies defaults, prefs, shortcuts, screens, queue and clock, which the members
// below use in their initializers.
struct Fixture : test::SettingsWindowBench {
    // The body runs after every member is built, the controller included, so the modules and QML
    // types are in place before init shows the window.
    Fixture()
    {
        useLaptopScreen();
        registry.registry().registerModule(&home);
        registry.registry().registerModule(&notesModule);
        registry.registry().registerModule(&calculator);
        QmlModule::install(engine);
    }

    DefaultsDataStore data {defaults};
    SimLoginItem loginItem;
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    AboutModule home {{OrviModuleAvailability::homeID(), u"Início"_s, u"house"_s, {}, true}};
    AboutModule notesModule {{ModuleID(u"notas"_s), u"Notas"_s, u"note.text"_s, {}, true}};
    AboutModule calculator {
        {ModuleID(u"calculadora"_s), u"Calculadora"_s, u"plus.forwardslash.minus"_s, {}, true}};
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    // The clipboard's storage opening always fails with bad key data, and deleting always reports
    // success.
    ClipboardModel clipboard {ClipboardServices {queue, clock, defaults, pasteboard, keys, io, nullptr,
        test::openingAtOnce(
            []() -> ClipboardStorageOpening { return std::unexpected(ClipboardKeyError::badKeyData()); }),
        [] { return true; }, test::deletingAtOnce([] { return true; })}};
    SimNoteFiles noteFiles {clock};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    NotesModel notes {defaults,
        NotesServices {noteFiles, fileManager, filePanels, queue, clock, u"/data/orvi"_s, u"/home/u"_s}};
    ToolsSettingsModel tools {data};
    SimUserFiles files;
    OrviShortcutStore shortcutStore {defaults};
    SettingsNavigation navigation;
    SettingsPageRegistry pages;
    QQmlEngine engine;
    // Declared last, so it is built after everything it references and destroyed first.
    std::unique_ptr<SettingsWindowController> controller = std::make_unique<SettingsWindowController>(
        SettingsWindowServices {engine, navigation, pages, registry, shortcutStore, queue,
            {prefs, shortcuts, loginItem, screens, defaults, nullptr, {}, {}, {}, [] { return true; }, false,
                {}, u"0.1.0"_s},
            nullptr, &notes, [] { return true; }, {}, {}, &clipboard, &tools, &filePanels, &files, &clock});
};

} // namespace

class tst_BackupSettingsSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cardOnTheGeneralTab();
    void previewOfManyChanges();
    void outcomesInTheirColours();

private:
    QQuickWindow *window() const { return m_f->controller->window(); }
    SettingsBackupController &backup() const { return *m_f->controller->backup(); }
    // Finds the named item among the window's shown items.
    QQuickItem *item(const QString &name) const { return test::shownItem(window()->contentItem(), name); }
    void click(QQuickItem *target) { test::clickNow(window(), target); }
    // Scrolls the general page so that the card shows, as a search for it would.
    void scrollToCard()
    {
        QQuickItem *card = item(u"backupSection"_s);
        QQuickItem *flick = test::scrollingItem(card);
        QVERIFY(flick);
        flick->setProperty("contentY", test::topInContent(flick, card) - 20);
        QTRY_VERIFY(card->mapToScene(QPointF()).y() < 100);
    }
    void checkPlainTexts()
    {
        // textFormat 0 is Qt's plain-text format; any other value fails and prints the offending
        // text.
        const QList<QQuickItem *> texts = test::textItems(item(u"backupSection"_s), true);
        QVERIFY(!texts.isEmpty());
        for (QQuickItem *text : texts)
            QVERIFY2(
                text->property("textFormat").toInt() == 0, qPrintable(text->property("text").toString()));
    }
    void saveShot(const QString &name) { test::saveShot(window(), u"backup-"_s + name + u".png"_s); }

    std::unique_ptr<Fixture> m_f;
};

// Each test starts with a new Fixture, an exposed window and a visible card.
void tst_BackupSettingsSection::init()
{
    m_f = std::make_unique<Fixture>();
    QVERIFY(m_f->controller->backup());
    m_f->controller->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"backupSection"_s));
}

void tst_BackupSettingsSection::cleanup()
{
    m_f.reset();
}

// The help text says the backup carries global keyboard shortcuts and not Home's links; before any
// action neither the message nor the preview shows.
void tst_BackupSettingsSection::cardOnTheGeneralTab()
{
    QCOMPARE(item(u"backupSection"_s)->property("title").toString(), u"Backup dos ajustes"_s);
    const QString help = item(u"backupHelp"_s)->property("text").toString();
    QVERIFY(help.startsWith(u"Arquivo JSON local, com versão."_s));
    // The shortcuts it carries are the global keyboard ones; Home's links stay behind.
    QVERIFY(help.contains(u"durações e os atalhos de teclado globais. NÃO leva os links da Home,"_s));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"backupMessage"_s));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"backupPreview"_s));
    scrollToCard();

    click(item(u"exportBackupButton"_s));
    QVERIFY(m_f->filePanels.isShowing());
    QCOMPARE(m_f->filePanels.lastFileRequest->message,
        u"O arquivo guarda só ajustes (ordem dos módulos, aparência, limites, atalhos de teclado globais…). "
        u"Não inclui os links da Home, o clipboard, as notas, chaves nem dados da agenda."_s);
    // The suggested name carries the sim clock's day.
    QCOMPARE(m_f->filePanels.lastFileRequest->suggestedName, u"Orvi-ajustes-2026-01-01.json"_s);
    m_f->filePanels.answer(u"/home/u/ajustes.json"_s);
    // The size is read from the sim user files after the panel answers, so the message must report
    // exactly the bytes written.
    const qsizetype size = m_f->files.files.value(u"/home/u/ajustes.json"_s).size();
    QTRY_COMPARE(item(u"backupMessage"_s)->property("text").toString(),
        u"Ajustes exportados para ajustes.json ("_s + QString::number(size) + u" bytes)."_s);
    checkPlainTexts();
    saveShot(u"exported"_s);
}

// The preview counts the file's 37 changes; its list is capped at 130 px while its content is
// taller, so it scrolls.
void tst_BackupSettingsSection::previewOfManyChanges()
{
    m_f->files.files.insert(u"/home/u/outro.json"_s, kEverythingElse);
    scrollToCard();
    click(item(u"importBackupButton"_s));
    m_f->filePanels.answer(u"/home/u/outro.json"_s);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"backupPreview"_s));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"backupMessage"_s));
    scrollToCard();
    QCOMPARE(item(u"previewHeadline"_s)->property("text").toString(),
        u"Prévia: 37 mudanças vindas de outro.json (formato v1)"_s);
    saveShot(u"preview"_s);
    QQuickItem *list = item(u"previewChanges"_s);
    QCOMPARE(list->height(), 130.0);
    QVERIFY(list->property("contentHeight").toDouble() > 130);
    // An entry with no keyCode is listed as turned off, against the current binding.
    QVERIFY(backup().changes()->changes().contains(BackupChange {u"shortcuts.openClipboard"_s, u"Atalhos"_s,
        u"Abrir o Clipboard"_s, u"Ctrl+Alt+Super+V"_s, u"desligado"_s}));
    // The warnings and buttons follow the capped list.
    QQuickItem *apply = item(u"applyImportButton"_s);
    // The apply button must sit below the list's bottom edge.
    QVERIFY(apply->mapToScene(QPointF()).y() > list->mapToScene(QPointF(0, list->height())).y());
    checkPlainTexts();

    // Return confirms the import: the panel width takes the file's 700, while the clipboard's
    // ignored apps stay empty.
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"backupPreview"_s));
    QCOMPARE(item(u"backupMessage"_s)->property("text").toString(), u"Ajustes importados (37 mudanças)."_s);
    QCOMPARE(m_f->prefs.prefs().panelWidth, 700.0);
    QCOMPARE(m_f->clipboard.ignoredApps(), QStringList());
}

// "[]" is refused as invalid JSON in red; a valid file that is cancelled leaves the panel width at
// the bench's 520 and shows the message in translucent white.
void tst_BackupSettingsSection::outcomesInTheirColours()
{
    m_f->files.files.insert(u"/home/u/x.json"_s, "[]"_ba);
    m_f->files.files.insert(u"/home/u/y.json"_s, kEverythingElse);
    scrollToCard();
    click(item(u"importBackupButton"_s));
    m_f->filePanels.answer(u"/home/u/x.json"_s);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"backupMessage"_s));
    QQuickItem *message = item(u"backupMessage"_s);
    QCOMPARE(message->property("text").toString(), u"O arquivo não é um JSON válido."_s);
    QCOMPARE(message->property("color").value<QColor>().name(QColor::HexArgb), u"#ffff453a"_s);
    saveShot(u"refused"_s);

    click(item(u"importBackupButton"_s));
    m_f->filePanels.answer(u"/home/u/y.json"_s);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"cancelImportButton"_s));
    click(item(u"cancelImportButton"_s));
    QTRY_COMPARE(
        item(u"backupMessage"_s)->property("text").toString(), u"Importação cancelada. Nada foi alterado."_s);
    QCOMPARE(
        item(u"backupMessage"_s)->property("color").value<QColor>().name(QColor::HexArgb), u"#a6ffffff"_s);
    QCOMPARE(m_f->prefs.prefs().panelWidth, 520.0);
}

QTEST_MAIN(tst_BackupSettingsSection)
#include "tst_BackupSettingsSection.moc"
