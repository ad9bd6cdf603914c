/*
 * Tests SettingsBackupController, which exports the module, shell, clipboard, notes, tools and
 * shortcut settings to a JSON file. Importing goes through a preview listing changes and warnings,
 * and only confirmImport writes anything. File choosers come from SimFilePanels, which the test
 * answers, cancels, fails or keeps waiting, and file bytes live in SimUserFiles' map. The clock is
 * fixed and the time zone set, so the suggested file name and the stored stamp fall on different
 * days. The Fixture builds everything over one MemoryUserDefaults, and clipboard history can be
 * seeded on disk before the model opens.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/Settings/SettingsBackupController.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/PlannedModule.hpp"
#include "core/Settings/DefaultsDataStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimUserFiles.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// 01:30 UTC is still the day before in São Paulo, where the tests run.
const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'740'792'600, Qt::UTC); // 2025-03-01T01:30:00Z
// Only the modifiers of this combination are read, through keyboardModifiers(), and each test
// pairs them with its own key.
const QKeyCombination kCtrlAltSuper(
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_unknown);

QKeyCombination withKey(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeyCombination(modifiers, key);
}

// Members are built in declaration order. The defaults come before the stores, the cipher before
// the clipboard, `data` before `tools`, and the panels and files before `backup`, which takes
// references to all of them in the constructor.
struct Fixture {
    QTemporaryDir dir;
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    DefaultsDataStore data {defaults};
    std::vector<std::unique_ptr<PlannedModule>> modules;
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    ShellPreferencesModel prefs {ShellPreferencesStore(defaults)};
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    SimWorkspace workspace;
    std::shared_ptr<const BlobCipher> cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    std::unique_ptr<ClipboardModel> clipboard;
    SimNoteFiles noteFiles {clock};
    SimFileManager fileManager;
    SimFilePanels panels;
    std::unique_ptr<NotesModel> notes;
    ToolsSettingsModel tools {data};
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts {defaults, system};
    SimUserFiles files;
    std::unique_ptr<SettingsBackupController> backup;
    int prefsCallbacks = 0;
    int pomodoroCallbacks = 0;

    explicit Fixture(const QList<ClipboardItem> &history = {}, qint64 retentionDays = 30)
    {
        clock.setNow(kStart);
        // Five modules are registered, all enabled, in this order, which is the order the export
        // and the preview report.
        for (const QString &id : {u"home"_s, u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s}) {
            modules.push_back(
                std::make_unique<PlannedModule>(ModuleDescriptor {id, id, {}, {}, true}, QString()));
            registry.registerModule(modules.back().get());
        }
        prefs.onChange = [this](const ShellPreferences &) { ++prefsCallbacks; };
        tools.onPomodoroChanged = [this](const PomodoroSettings &) { ++pomodoroCallbacks; };
        // Recording and retention are written before the clipboard model exists, so it starts with
        // them. The 30-day default lets one test lower the retention to 7.
        defaults.setBool(ClipboardKeys::recording, true);
        defaults.setInteger(ClipboardKeys::retentionDays, retentionDays);
        const QString folder = dir.path() + u"/Clipboard"_s;
        // History is saved only when some is given, to the same folder and cipher the model's
        // opener later uses, so the model reads the seeded items when activated.
        if (!history.isEmpty()) {
            ClipboardPolicy policy;
            ClipboardStore(folder, cipher)
                .saveHistory(ClipboardSnapshot::fromHistory(ClipboardHistory(policy, history), kStart));
        }
        clipboard = std::make_unique<ClipboardModel>(ClipboardServices {queue, clock, defaults, pasteboard,
            keys, io, &workspace, test::openingAtOnce([this, folder]() -> ClipboardStorageOpening {
                return std::make_shared<ClipboardStore>(folder, cipher);
            }),
            [] { return true; }, test::deletingAtOnce([] { return true; })});
        clipboard->activate();
        notes = std::make_unique<NotesModel>(defaults,
            NotesServices {noteFiles, fileManager, panels, queue, clock, u"/data/orvi"_s, u"/home/u"_s});
        backup = std::make_unique<SettingsBackupController>(SettingsBackupServices {
            registry, prefs, *clipboard, *notes, tools, shortcuts, panels, files, clock});
    }

    // Joins the module IDs in registry order with ", ", the same form the preview's order line
    // uses.
    QString order() const
    {
        QStringList ids;
        for (const OrviModule *module : registry.allInOrder())
            ids.append(module->descriptor().id.rawValue);
        return ids.join(u", "_s);
    }

    // Picks `path` in the open chooser.
    void import(const QString &path)
    {
        backup->chooseFileToImport();
        QCOMPARE(panels.lastFileKind, SimFilePanels::FileKind::open);
        panels.answer(path);
    }

    // The file always lands at one fixed path, so preview headlines name it "in.json".
    void importBytes(const QByteArray &bytes)
    {
        files.files.insert(u"/home/u/in.json"_s, bytes);
        import(u"/home/u/in.json"_s);
    }
};

// Splices the raw settings text into the envelope with the app name, schema version 1 and a stamp.
// The settings text must itself be valid JSON for the whole file to parse.
QByteArray fileWith(const QByteArray &settings)
{
    return R"({"app":"Orvi","schemaVersion":1,"exportedAt":"2025-01-01T00:00:00Z","settings":)" + settings
        + "}";
}

// The UUID is built from n, so each seeded item has its own identity.
ClipboardItem textItem(int n, const QString &text, const QDateTime &lastCopied)
{
    return ClipboardItem::make(QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), ClipboardContent::text(text),
        lastCopied, std::nullopt, std::nullopt, false, ClipboardOrigin::copy);
}

// Assumes every item is text, because asText() is dereferenced without a check.
QStringList texts(const QList<ClipboardItem> &items)
{
    QStringList out;
    for (const ClipboardItem &item : items)
        out.append(*item.content.asText());
    return out;
}

// Asks for the file to export to, or to import.
void askForFile(Fixture &f, bool exporting)
{
    if (exporting)
        f.backup->exportToFile();
    else
        f.backup->chooseFileToImport();
}

} // namespace

class tst_SettingsBackupController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportWritesEverySection();
    void exportWriteFailure();
    void cancelledChoosersChangeNothing();
    void chooserThatCouldNotShowIsTold_data();
    void chooserThatCouldNotShowIsTold();
    void chooserWaitIsTold_data();
    void chooserWaitIsTold();
    void refusedFiles_data();
    void refusedFiles();
    void previewThenApply();
    void sameSettingsChangeNothing();
    void changesAreCounted_data();
    void changesAreCounted();
    void retentionDecreaseWarnedThenPurged();
    void ignoredAppsReplaced();
    void shortcutsSetClearedOrKept();
    void shortcutOnAKeyTheFileCannotHoldIsKept();
    void cancelLeavesEverything();
    void exportThenImportRestoresEverything();
};

// Sets TZ and calls tzset so that local dates for the whole run come from that zone, not from the
// machine's.
void tst_SettingsBackupController::initTestCase()
{
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
}

void tst_SettingsBackupController::exportWritesEverySection()
{
    Fixture f;
    f.prefs.change([](ShellPreferences &p) { p.panelWidth = 600; });
    f.shortcuts.setShortcut(
        ShortcutName::pastePlainText, withKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V));
    f.backup->exportToFile();
    QCOMPARE(f.panels.lastFileKind, SimFilePanels::FileKind::save);
    QCOMPARE(f.panels.lastFileRequest->title, u"Exportar ajustes do Orvi"_s);
    // The suggested name carries the local day, which is one day before the UTC day stamped as
    // exportedAt below.
    QCOMPARE(f.panels.lastFileRequest->suggestedName, u"Orvi-ajustes-2025-02-28.json"_s);
    f.panels.answer(u"/home/u/meus ajustes.json"_s);

    const QByteArray written = f.files.files.value(u"/home/u/meus ajustes.json"_s);
    const QJsonObject root = QJsonDocument::fromJson(written).object();
    QCOMPARE(root.value(u"exportedAt"_s).toString(), u"2025-03-01T01:30:00Z"_s);
    const QJsonObject settings = root.value(u"settings"_s).toObject();
    // QJsonObject keys come back sorted, so this also shows that all eight sections are present.
    QCOMPARE(settings.keys(),
        (QStringList {u"caffeine"_s, u"clipboard"_s, u"meetings"_s, u"modules"_s, u"notes"_s, u"pomodoro"_s,
            u"shell"_s, u"shortcuts"_s}));
    // Shortcuts are exported as an array in a fixed name order. Only pastePlainText's entry
    // differs from the others' modifiers, because the test set it to Ctrl+Shift.
    QCOMPARE(QJsonDocument(settings.value(u"shortcuts"_s).toArray()).toJson(QJsonDocument::Compact),
        R"([{"keyCode":49,"modifiers":6400,"name":"togglePanel"},{"keyCode":9,"modifiers":6400,"name":"openClipboard"},{"keyCode":9,"modifiers":768,"name":"pastePlainText"},{"keyCode":8,"modifiers":6400,"name":"toggleCaffeine"}])"_ba);
    QCOMPARE(QJsonDocument(settings.value(u"modules"_s).toObject()).toJson(QJsonDocument::Compact),
        R"({"enabled":{"calculadora":true,"clipboard":true,"home":true,"musica":true,"notas":true},"order":["home","musica","clipboard","notas","calculadora"]})"_ba);
    QCOMPARE(settings.value(u"shell"_s).toObject().value(u"panelWidth"_s).toDouble(), 600.0);
    QCOMPARE(f.backup->message(),
        u"Ajustes exportados para meus ajustes.json ("_s + QString::number(written.size()) + u" bytes)."_s);
    QVERIFY(!f.backup->messageIsError());
    QVERIFY(written.size() > 1000);
}

void tst_SettingsBackupController::exportWriteFailure()
{
    Fixture f;
    // Writing to a path marked unwritable fails with the system's reason in the message, and no
    // file is added.
    f.files.unwritable.insert(u"/root/x.json"_s);
    f.backup->exportToFile();
    f.panels.answer(u"/root/x.json"_s);
    QCOMPARE(f.backup->message(), u"Não consegui gravar o arquivo: Permissão negada"_s);
    QVERIFY(f.backup->messageIsError());
    QVERIFY(f.files.files.isEmpty());
}

void tst_SettingsBackupController::cancelledChoosersChangeNothing()
{
    Fixture f;
    // cancelImport with no preview pending and a cancelled export chooser write nothing. The final
    // message comes from the cancelled import chooser.
    f.backup->cancelImport();
    f.backup->exportToFile();
    f.panels.cancel();
    f.backup->chooseFileToImport();
    f.panels.cancel();
    QCOMPARE(f.backup->message(), u"Importação cancelada. Nada foi alterado."_s);
    QVERIFY(!f.backup->hasPreview());
    QVERIFY(f.files.files.isEmpty());
}

void tst_SettingsBackupController::chooserThatCouldNotShowIsTold_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::newRow("export") << true;
    QTest::newRow("import") << false;
}

void tst_SettingsBackupController::chooserThatCouldNotShowIsTold()
{
    QFETCH(bool, exporting);
    Fixture f;
    askForFile(f, exporting);
    // The chooser's failure reason is appended after a colon and closed with a period, and no
    // preview or file results.
    f.panels.fail(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s);
    QCOMPARE(f.backup->message(),
        u"Não consegui abrir a janela de escolha do arquivo: o programa de diálogos do Orvi (orvi-dialogs) falhou."_s);
    QVERIFY(f.backup->messageIsError());
    QVERIFY(!f.backup->hasPreview());
    QVERIFY(f.files.files.isEmpty());
}

void tst_SettingsBackupController::chooserWaitIsTold_data()
{
    chooserThatCouldNotShowIsTold_data();
}

void tst_SettingsBackupController::chooserWaitIsTold()
{
    QFETCH(bool, exporting);
    Fixture f;
    askForFile(f, exporting);
    // A waiting chooser is reported without an error flag. An empty wait text means the chooser is
    // now showing, and the message is cleared.
    f.panels.wait(u"ela abre quando a janela do Orvi já aberta for fechada"_s);
    QCOMPARE(f.backup->message(),
        u"A janela de escolha do arquivo ainda não abriu: ela abre quando a janela do Orvi já aberta for fechada."_s);
    QVERIFY(!f.backup->messageIsError());
    // Shown: the line goes.
    f.panels.wait(QString());
    QCOMPARE(f.backup->message(), QString());
    f.panels.cancel();
    QVERIFY(f.files.files.isEmpty());
}

// "too big" is 400000 bytes, shown as 390 KB (400000 / 1024 ≈ 390.6, truncated). When the size is
// unknown ("pipe"), the file is read only up to the limit, so the message reports 128 KB. "nothing
// usable" has a shell section that is not an object. "only a refused shortcut" parses but changes
// nothing.
void tst_SettingsBackupController::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << "{\"app\":\"Orvi\","_ba << QString() << u"O arquivo não é um JSON válido."_s;
    QTest::newRow("not an object") << "[1,2]"_ba << QString() << u"O arquivo não é um JSON válido."_s;
    QTest::newRow("another program") << R"({"app":"Outro","schemaVersion":1,"settings":{}})"_ba << QString()
                                     << u"Esse arquivo não é um backup de ajustes do Orvi."_s;
    QTest::newRow("too big") << QByteArray(400000, ' ') << QString()
                             << u"O arquivo tem 390 KB; o limite é 128 KB. Não parece um backup do Orvi."_s;
    QTest::newRow("too big, size unknown") << QByteArray(400000,
        ' ') << u"pipe"_s << u"O arquivo tem 128 KB; o limite é 128 KB. Não parece um backup do Orvi."_s;
    QTest::newRow("unreadable") << fileWith("{}") << u"unreadable"_s << u"Não consegui ler o arquivo."_s;
    QTest::newRow("nothing usable") << fileWith(R"({"shell":5})") << QString()
                                    << u"Nenhum ajuste válido para importar neste arquivo."_s;
    QTest::newRow("only a refused shortcut")
        << fileWith(R"({"shortcuts":[{"name":"openClipboard","keyCode":9,"modifiers":512}]})") << QString()
        << u"O arquivo é válido, mas não muda nada. Abrir o Clipboard: precisa de Ctrl, Alt ou Super (ou de "
           u"uma tecla F); mantido como está."_s;
}

void tst_SettingsBackupController::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, how);
    QFETCH(QString, message);
    Fixture f;
    // The snapshot taken before the import must equal the one taken after it, proving that a
    // refused file writes nothing.
    const BackupSettings before = f.backup->currentSnapshot();
    if (how == u"pipe"_s)
        f.files.unknownSize.insert(u"/home/u/in.json"_s);
    if (how == u"unreadable"_s)
        f.files.unreadable.insert(u"/home/u/in.json"_s);
    f.importBytes(bytes);
    QCOMPARE(f.backup->message(), message);
    QVERIFY(f.backup->messageIsError());
    QVERIFY(!f.backup->hasPreview());
    QCOMPARE(f.backup->currentSnapshot(), before);
    // lastReadLimit is set only when a read was attempted. 131073 is 128 × 1024 + 1, one byte past
    // the limit, so reading that much shows the file is too big.
    if (f.files.lastReadLimit)
        QCOMPARE(*f.files.lastReadLimit, qint64(131073));
}

void tst_SettingsBackupController::previewThenApply()
{
    Fixture f;
    QAbstractItemModelTester tester(
        f.backup->changes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Seven changes survive. Unknown "agenda" is dropped from the order and the enabled map, and
    // home's false is ignored, so home stays on. Width 1000 is clamped to 760 with a warning.
    // Fields equal to the current values (height 320, opacity 1, hideInFullScreen, monospaced
    // false) are not listed. The unknown sound is ignored, and "theme" is warned about as an extra
    // key.
    f.importBytes(fileWith(R"({
        "modules": {"order": ["notas", "agenda"], "enabled": {"musica": false, "agenda": true, "home": false}},
        "notes": {"monospaced": false, "sort": "titleAscending"},
        "shell": {"styleMode": "pill", "openTrigger": "click", "panelWidth": 1000, "panelHeight": 320,
                  "backgroundOpacity": 1, "hideInFullScreen": true},
        "pomodoro": {"focusMinutes": 50, "focusSoundID": "ocean"},
        "theme": "escuro"
    })"));
    QVERIFY(f.backup->hasPreview());
    QCOMPARE(f.backup->message(), QString());
    QCOMPARE(f.backup->previewHeadline(), u"Prévia: 7 mudanças vindas de in.json (formato v1)"_s);
    QStringList lines;
    for (int row = 0; row < f.backup->changes()->rowCount(); ++row)
        lines.append(f.backup->changes()->index(row).data(BackupChangesModel::LineRole).toString());
    QCOMPARE(lines,
        (QStringList {
            u"Módulos · Ordem: home, musica, clipboard, notas, calculadora → home, notas, musica, clipboard, calculadora"_s,
            u"Módulos · Módulo musica: ligado → desligado"_s, u"Aparência · Estilo: automatic → pill"_s,
            u"Aparência · Abrir ao: hover → click"_s, u"Aparência · Largura do painel: 520 px → 760 px"_s,
            u"Notas · Ordenação: modifiedNewestFirst → titleAscending"_s,
            u"Pomodoro · Foco: 25 min → 50 min"_s}));
    QCOMPARE(f.backup->warnings()->lines(),
        (QStringList {u"Itens fora da lista de ajustes foram ignorados: theme."_s,
            u"Não são importados: gravar o clipboard, pasta de notas e nomes de telas."_s,
            u"Aparência: tamanho/opacidade fora dos limites; ajustados."_s,
            u"Pomodoro: som de foco desconhecido neste Orvi; ignorado."_s}));
    // Nothing is written before the confirmation.
    QCOMPARE(f.prefs.prefs().panelWidth, 520.0);
    QCOMPARE(f.order(), u"home, musica, clipboard, notas, calculadora"_s);

    // Confirming applies each store in one write: three shell fields still produce one preferences
    // callback, and the pomodoro field produces one pomodoro callback. The preview rows are
    // cleared afterwards.
    f.backup->confirmImport();
    QVERIFY(!f.backup->hasPreview());
    QCOMPARE(f.backup->changes()->rowCount(), 0);
    QCOMPARE(f.backup->message(), u"Ajustes importados (7 mudanças)."_s);
    QVERIFY(!f.backup->messageIsError());
    QCOMPARE(f.order(), u"home, notas, musica, clipboard, calculadora"_s);
    QVERIFY(!f.registry.isEnabled(u"musica"_s));
    QVERIFY(f.registry.isEnabled(u"home"_s));
    QCOMPARE(f.notes->sortOrder(), NoteSortOrder::titleAscending);
    QCOMPARE(f.prefs.prefs().panelWidth, 760.0);
    QCOMPARE(f.prefs.prefs().openTrigger, OpenTrigger::click);
    QCOMPARE(f.prefsCallbacks, 1);
    QCOMPARE(f.tools.pomodoro().focusMinutes, qint64(50));
    QCOMPARE(f.pomodoroCallbacks, 1);
    // Written through the stores: a fresh model reads the same.
    QCOMPARE(ShellPreferencesStore(f.defaults).load().panelWidth, 760.0);
    QCOMPARE(ToolsSettingsModel(f.data).pomodoro().focusMinutes, qint64(50));
}

void tst_SettingsBackupController::sameSettingsChangeNothing()
{
    Fixture f;
    // The current snapshot, exported back with an unknown extra key, gives no preview and an
    // informational message rather than an error.
    const BackupSettings now = f.backup->currentSnapshot();
    QJsonObject settings = now.toJson();
    settings.insert(u"extra"_s, 1);
    f.importBytes(fileWith(QJsonDocument(settings).toJson()));
    QVERIFY(!f.backup->hasPreview());
    QCOMPARE(f.backup->message(), u"O arquivo é válido, mas não muda nada: seus ajustes já são esses."_s);
    QVERIFY(!f.backup->messageIsError());
}

void tst_SettingsBackupController::changesAreCounted_data()
{
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("message");
    // monospaced true alone differs from the current setting by one field, and adding sort
    // titleAscending makes two. The headline and the final message switch between singular and
    // plural forms.
    QTest::newRow("1") << R"({"monospaced":true,"sort":"modifiedNewestFirst"})"_ba
                       << u"Prévia: 1 mudança vinda de in.json (formato v1)"_s
                       << u"Ajustes importados (1 mudança)."_s;
    QTest::newRow("2") << R"({"monospaced":true,"sort":"titleAscending"})"_ba
                       << u"Prévia: 2 mudanças vindas de in.json (formato v1)"_s
                       << u"Ajustes importados (2 mudanças)."_s;
}

// A file that changes nothing shows no preview (above): the counts start at one.
void tst_SettingsBackupController::changesAreCounted()
{
    QFETCH(QByteArray, notes);
    QFETCH(QString, headline);
    QFETCH(QString, message);
    Fixture f;
    f.importBytes(fileWith(R"({"notes":)" + notes + "}"));
    QCOMPARE(f.backup->previewHeadline(), headline);
    f.backup->confirmImport();
    QCOMPARE(f.backup->message(), message);
}

void tst_SettingsBackupController::retentionDecreaseWarnedThenPurged()
{
    // The seeded items are 1 and 10 days old with 30-day retention. Lowering the retention to 7
    // only warns in the preview. The 10-day item is purged only on confirmation.
    Fixture f(
        {textItem(1, u"ontem"_s, kStart.addDays(-1)), textItem(2, u"há dez dias"_s, kStart.addDays(-10))},
        30);
    QCOMPARE(texts(f.clipboard->history().items()), (QStringList {u"ontem"_s, u"há dez dias"_s}));
    f.importBytes(fileWith(
        R"({"clipboard":{"retentionDays":7,"itemLimitMB":10,"pasteOnClick":false,"ignoredApps":[]}})"));
    QVERIFY(f.backup->hasPreview());
    QVERIFY(f.backup->warnings()->lines().contains(
        u"Reduzir o prazo do clipboard apaga agora os itens mais antigos que 7 dias."_s));
    QCOMPARE(texts(f.clipboard->history().items()), (QStringList {u"ontem"_s, u"há dez dias"_s}));
    f.backup->confirmImport();
    QCOMPARE(f.clipboard->retentionDays(), 7);
    QCOMPARE(texts(f.clipboard->history().items()), QStringList {u"ontem"_s});
}

void tst_SettingsBackupController::ignoredAppsReplaced()
{
    Fixture f;
    // An imported ignored-apps list replaces the current one instead of merging with it, so the
    // app added locally is gone. Importing an empty list later counts as one change and clears the
    // list.
    f.clipboard->addIgnoredApp(u"org.keepassxc.KeePassXC"_s);
    f.importBytes(fileWith(
        R"({"clipboard":{"retentionDays":30,"itemLimitMB":25,"pasteOnClick":true,"ignoredApps":["com.example.Notes","org.example.Vault"]}})"));
    f.backup->confirmImport();
    QCOMPARE(f.clipboard->ignoredApps(), (QStringList {u"com.example.Notes"_s, u"org.example.Vault"_s}));
    QCOMPARE(f.clipboard->itemLimitMB(), qint64(25));
    QVERIFY(f.clipboard->pasteOnClick());
    QCOMPARE(f.defaults.boolValue(ClipboardKeys::pasteOnClick), true);

    f.importBytes(fileWith(
        R"({"clipboard":{"retentionDays":30,"itemLimitMB":25,"pasteOnClick":true,"ignoredApps":[]}})"));
    f.backup->confirmImport();
    QCOMPARE(f.clipboard->ignoredApps(), QStringList());
    QCOMPARE(f.backup->message(), u"Ajustes importados (1 mudança)."_s);
}

void tst_SettingsBackupController::shortcutsSetClearedOrKept()
{
    Fixture f;
    // A togglePanel entry becomes Ctrl+Alt+Super+A, as the change line shows. The openClipboard
    // entry is refused and keeps Ctrl+Alt+Super+V. The pastePlainText entry collides with the new
    // togglePanel combination and is kept as it was. toggleCaffeine, with no key code, is turned
    // off. The first warning line is skipped with mid(1).
    f.importBytes(fileWith(R"({"shortcuts":[
        {"name":"togglePanel","keyCode":0,"modifiers":6400},
        {"name":"openClipboard","keyCode":9,"modifiers":512},
        {"name":"pastePlainText","keyCode":0,"modifiers":6400},
        {"name":"toggleCaffeine"}]})"));
    QStringList lines;
    for (const BackupChange &change : f.backup->changes()->changes())
        lines.append(BackupChangesModel::line(change));
    QCOMPARE(lines,
        (QStringList {u"Atalhos · Abrir/fechar o painel: Ctrl+Alt+Super+Espaço → Ctrl+Alt+Super+A"_s,
            u"Atalhos · Ligar/desligar a cafeína: Ctrl+Alt+Super+C → desligado"_s}));
    QCOMPARE(f.backup->warnings()->lines().mid(1),
        (QStringList {
            u"Abrir o Clipboard: precisa de Ctrl, Alt ou Super (ou de uma tecla F); mantido como está."_s,
            u"Colar como texto simples: mesma combinação de \"Abrir/fechar o painel\"; mantido como está."_s}));
    f.backup->confirmImport();
    QCOMPARE(f.backup->message(), u"Ajustes importados (2 mudanças)."_s);
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::togglePanel),
        withKey(kCtrlAltSuper.keyboardModifiers(), Qt::Key_A));
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::openClipboard),
        withKey(kCtrlAltSuper.keyboardModifiers(), Qt::Key_V));
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::pastePlainText), std::nullopt);
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::toggleCaffeine), std::nullopt);
}

// Monospaced is set to true after the export so that importing the file still yields one change,
// and a preview exists in which to check the kept shortcut.
void tst_SettingsBackupController::shortcutOnAKeyTheFileCannotHoldIsKept()
{
    // Home has no code in the file format: the export writes the shortcut as turned off, and
    // importing that file back must not clear it behind the preview's back.
    Fixture f;
    const QKeyCombination home = withKey(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Home);
    f.shortcuts.setShortcut(ShortcutName::pastePlainText, home);
    f.backup->exportToFile();
    f.panels.answer(u"/home/u/b.json"_s);
    QVERIFY(f.files.files.value(u"/home/u/b.json"_s)
                .contains("{\n                \"name\": \"pastePlainText\"\n            }"));

    f.notes->setMonospaced(true);
    f.import(u"/home/u/b.json"_s);
    QVERIFY(f.backup->hasPreview());
    QStringList lines;
    for (const BackupChange &change : f.backup->changes()->changes())
        lines.append(BackupChangesModel::line(change));
    QCOMPARE(lines, QStringList {u"Notas · Fonte monoespaçada: ligado → desligado"_s});
    QCOMPARE(f.backup->warnings()->lines().last(),
        u"Colar como texto simples: a tecla atual não cabe no arquivo; mantido como está."_s);
    f.backup->confirmImport();
    QCOMPARE(f.backup->message(), u"Ajustes importados (1 mudança)."_s);
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::pastePlainText), home);
}

void tst_SettingsBackupController::cancelLeavesEverything()
{
    Fixture f;
    const BackupSettings before = f.backup->currentSnapshot();
    f.importBytes(fileWith(R"({"notes":{"monospaced":true,"sort":"titleAscending"}})"));
    QVERIFY(f.backup->hasPreview());
    f.backup->cancelImport();
    QVERIFY(!f.backup->hasPreview());
    QCOMPARE(f.backup->message(), u"Importação cancelada. Nada foi alterado."_s);
    QCOMPARE(f.backup->currentSnapshot(), before);
    // A confirm after a cancel finds no preview and writes nothing.
    f.backup->confirmImport();
    QCOMPARE(f.backup->currentSnapshot(), before);
}

void tst_SettingsBackupController::exportThenImportRestoresEverything()
{
    Fixture f;
    // Changes one field in each section before exporting, so the round trip covers all of them.
    // applyOrder is given only two IDs.
    f.registry.applyOrder({u"calculadora"_s, u"notas"_s});
    f.registry.setEnabled(false, u"musica"_s);
    f.prefs.change([](ShellPreferences &p) {
        p.styleMode = ShellStyleMode::notch;
        p.backgroundOpacity = 0.7;
        p.hideInFullScreen = false;
    });
    f.clipboard->setItemLimitMB(50);
    f.clipboard->addIgnoredApp(u"org.example.Vault"_s);
    f.notes->setMonospaced(true);
    MeetingBarSettings meetings = f.tools.meetings();
    meetings.titleMaxChars = 30;
    f.tools.setMeetings(meetings);
    f.tools.setCaffeine(CaffeineSettings {CaffeineDuration::indefinite, CaffeineMode::systemOnly, true});
    PomodoroSettings pomodoro = f.tools.pomodoro();
    pomodoro.focusSoundID = u"chuva-suave"_s;
    f.tools.setPomodoro(pomodoro);
    f.shortcuts.setShortcut(ShortcutName::openClipboard, std::nullopt);
    const BackupSettings changed = f.backup->currentSnapshot();
    f.backup->exportToFile();
    f.panels.answer(u"/home/u/b.json"_s);

    // A second fixture gets only a copy of the written files, so the equality proves the file
    // alone carries every setting in the snapshot.
    Fixture fresh;
    fresh.files.files = f.files.files;
    fresh.import(u"/home/u/b.json"_s);
    fresh.backup->confirmImport();
    QCOMPARE(fresh.backup->currentSnapshot(), changed);
}

QTEST_MAIN(tst_SettingsBackupController)
#include "tst_SettingsBackupController.moc"
