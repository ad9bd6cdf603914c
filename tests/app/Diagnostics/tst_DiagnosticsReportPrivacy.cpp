/*
 * Guards the diagnostics report against leaking private content. Fixture feeds every model the
 * report reads with distinctive private values, using simulated platform services: music with a
 * system now-playing provider and a browser media source, clipboard, notes and calculator. It
 * registers and enables all four modules and offers one method per scenario plus report().
 * initTestCase runs the scenarios once and stores the report. modelsHoldTheValues proves the
 * values reached the models and that the report mentions them only by kind and count. Each
 * reportCarriesNone row then searches the stored report for one value.
 */
#include "app/Calculator/CalculatorModule.hpp"
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/ClipboardModule.hpp"
#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/Music/MusicModule.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/Notes/NotesModule.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/MediaSources/SafariScripts.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Shell/ShellPreferences.hpp"
#include "platform/Pasteboard.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimRecordFolder.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include "support/ScriptedAdapterRunner.hpp"
#include "tests/app/Artwork/ArtworkFixture.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Bundle ids that address the player and the browser in the simulated scripting.
const QString spotify = u"com.spotify.client"_s;
const QString safari = u"com.apple.Safari"_s;
// ASCII unit separator and record separator, used to split fields and records in the tab-list
// reply built in playInTheBrowser.
const QChar field(0x1F);
const QChar record(0x1E);

// Every model of the report, run on the sim platform and fed private values: a playing track with
// its cover and lyrics, the system's now-playing item, a browser tab playing media, clipboard texts
// and links, a note and a calculation.
struct Fixture {
    // Declared first: clock and queue bind to its members, and later members are initialised in
    // declaration order, so they can use them.
    test::ArtworkFixture art;
    SimClock &clock = art.clock;
    SimMainQueue &queue = art.mainQueue;
    MemoryUserDefaults defaults;
    SimPermissions permissions;
    SimLoginItem loginItem;
    SimSystemLog systemLog;
    SimScripting scripting {queue};
    SimHttpLoader lyricsHttp;
    SimRecordFolder lyricsFolder {clock};
    // Raw pointer kept after the runner is moved into the provider, so playOnTheSystem can still
    // feed its stream.
    test::ScriptedAdapterRunner *adapter = nullptr;
    std::unique_ptr<SystemNowPlayingProvider> systemNowPlaying;
    std::unique_ptr<MusicModule> music;

    // Removed with the fixture; the clipboard store's folder lives inside it.
    QTemporaryDir dir;
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    SimWorkspace workspace;
    std::unique_ptr<ClipboardModel> clipboard;
    std::unique_ptr<ClipboardModule> clipboardModule;

    SimNoteFiles noteFiles {clock};
    SimFileManager fileManager;
    SimFilePanels panels;
    std::unique_ptr<NotesModel> notes;
    std::unique_ptr<NotesModule> notesModule;

    std::unique_ptr<CalculatorModule> calculator;
    std::unique_ptr<ModuleRegistry> registry;
    ShellPreferences prefs;

    Fixture()
    {
        // Fixed epoch seconds; the system item's timestamp in playOnTheSystem is this value times
        // 1,000,000 microseconds.
        clock.setNow(QDateTime::fromSecsSinceEpoch(1'767'268'800, Qt::UTC));
        // Browser media and clipboard recording are switched on before any model is built.
        defaults.setValue(SafariMediaProvider::enabledKey, true);
        defaults.setBool(ClipboardKeys::recording, true);
        auto runner = std::make_unique<test::ScriptedAdapterRunner>();
        adapter = runner.get();
        systemNowPlaying = std::make_unique<SystemNowPlayingProvider>(
            defaults, std::move(runner), queue, clock, systemLog, u"/home/ana"_s);
        music = std::make_unique<MusicModule>(defaults,
            MusicPorts {scripting, queue, clock, permissions, systemNowPlaying.get(), &art.resolver,
                &art.workQueue, u"app.orvi.Teste"_s},
            MusicModuleServices {queue, clock, permissions});
        // The lyrics source gets the simulated loader and record folder, and a function that
        // always returns 0.0.
        music->model().setUpLyrics({lyricsHttp, &lyricsFolder, [] { return 0.0; }});
        music->model().safari()->setTimeZone(QTimeZone::utc());

        // Fixed 32-byte key; each opening makes a new store over the same folder and cipher.
        const auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
        const QString folder = dir.path() + u"/Clipboard"_s;
        clipboard = std::make_unique<ClipboardModel>(ClipboardServices {queue, clock, defaults, pasteboard,
            keys, io, &workspace, test::openingAtOnce([folder, cipher]() -> ClipboardStorageOpening {
                return std::make_shared<ClipboardStore>(folder, cipher);
            }),
            [folder] { return ClipboardStore::wipeFolder(folder); },
            test::deletingAtOnce([] { return true; })});
        clipboardModule = std::make_unique<ClipboardModule>(*clipboard);

        notes = std::make_unique<NotesModel>(defaults,
            NotesServices {
                noteFiles, fileManager, panels, queue, clock, u"/data/orvi"_s, u"/home/ana"_s, [] {}});
        notesModule = std::make_unique<NotesModule>(*notes);

        calculator = std::make_unique<CalculatorModule>(queue, clock, pasteboard, defaults);

        registry = std::make_unique<ModuleRegistry>(ModuleSettingsStore(defaults));
        // Each module is registered and then enabled explicitly, so all four appear in the
        // report's module section.
        for (OrviModule *module : std::initializer_list<OrviModule *> {
                 music.get(), clipboardModule.get(), notesModule.get(), calculator.get()}) {
            registry->registerModule(module);
            registry->setEnabled(true, module->descriptor().id);
        }
    }

    void playOnSpotify()
    {
        // The player must be marked running before its state-change notification is taken up.
        scripting.setRunning(spotify, true);
        scripting.notify(u"com.spotify.client.PlaybackStateChanged"_s,
            {{u"Name"_s, u"Tango Zuleica"_s}, {u"Artist"_s, u"Banda Quimera"_s},
                {u"Album"_s, u"Disco Oculto"_s}, {u"Player State"_s, u"Playing"_s}, {u"Duration"_s, 200000.0},
                {u"Playback Position"_s, 10.0}, {u"Track ID"_s, u"spotify:track:7xQsegredo"_s}});
        queue.runPending();
        // The lyrics service answers with the words of the song.
        while (lyricsHttp.pendingCount() > 0) {
            HttpResponse response;
            response.status = 200;
            // The synced line at [00:01.00] becomes LyricLine {1.0, "Verso Proibido"}, as
            // modelsHoldTheValues checks.
            response.body = R"({"id":7,"trackName":"Tango Zuleica","artistName":"Banda Quimera",)"
                            R"("duration":200,"syncedLyrics":"[00:01.00]Verso Proibido"})";
            lyricsHttp.finish(response);
            queue.runPending();
        }
        // The cover comes from a link with a signed query.
        std::optional<NowPlayingTrack> track = music->model().track();
        QVERIFY(track);
        // The track's artwork link is replaced with one carrying a signed token, then an artwork
        // fetch for the current track is started.
        track->artworkURL = u"https://i.scdn.co/image/capa-ab67?sig=tok_ART9"_s;
        music->model().setTrack(track);
        music->model().updateArtworkForCurrentTrack();
        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "PNG");
        // The artwork fetch is answered with an 8×8 red PNG encoded in memory.
        art.answer(200, png);
    }

    void playOnTheSystem()
    {
        // The provider must already have started a stream through the runner, else no line can be
        // fed.
        QVERIFY(!adapter->streams.isEmpty());
        // One line: a paused item whose timestamp matches the fixed clock.
        adapter->streams.constLast().onLine(
            R"({"payload":{"bundleIdentifier":"mpv","title":"Faixa Sistemica","artist":"Cantora Velada",)"
            R"("album":"Album Velado","playing":false,"timestampEpochMicros":1767268800000000}})"_ba);
        queue.runPending();
    }

    void playInTheBrowser()
    {
        scripting.setAutomationStatus(safari, 0);
        // The tab list holds one record whose first two fields, 7 and 1, match the arguments of
        // the read script below, so that tab's read is answered.
        scripting.setReply(SafariScripts::listTabsScript(),
            {ScriptReply::Kind::result,
                u"7"_s + field + u"1"_s + field
                    + u"https://www.youtube.com/watch?v=SEGREDO42&token=tok_TAB7"_s + record,
                {}, {}});
        scripting.setReply(SafariScripts::doJavaScriptScript(SafariScripts::readJavaScript, 7, 1),
            {ScriptReply::Kind::result, uR"({"m":1,"p":true,"t":"Video Reservado","a":"Canal Discreto"})"_s,
                {}, {}});
        scripting.launch(safari);
        // Advancing 5 s lets the queued browser work run after launch.
        queue.advance(5);
    }

    void copyInOtherApplications()
    {
        // An editor is frontmost, so both copies come from another application.
        workspace.setFrontApplication(RunningApplication {41, u"Editor"_s, u"editor"_s});
        for (const QString &text : {u"senha do cofre: Jabuticaba#77"_s,
                 u"https://banco.example/extrato?conta=99887&token=tok_CLIP3"_s}) {
            // Each copy is followed by runPending so it is taken in before the next one.
            pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, text.toUtf8()}});
            queue.runPending();
        }
        queue.advance(2);
    }

    void writeANote()
    {
        notes->newNote();
        // The first line of the text becomes the note's title.
        notes->editorTextChanged(u"Diario Confidencial\nconteudo intimo Zefiro"_s);
        queue.advance(1);
        notes->commitCurrent();
    }

    void calculate()
    {
        // The expression is typed into the field and then committed.
        calculator->model().fieldTextChanged(u"31415926*27"_s);
        calculator->model().commit();
    }

    QString report() const
    {
        // Uses the 11-field layout, then a null slot, then the system provider and the browser
        // source.
        return AppDiagnostics::buildReport({*registry, prefs, permissions, loginItem, u"não verificado"_s,
            u"0.1.0"_s, u"7"_s, u"TestOS 1.0"_s, u"x86_64"_s, u"/opt/orvi/orvi"_s, u"app.orvi"_s, nullptr,
            systemNowPlaying.get(), music->model().safari()});
    }
};

} // namespace

class tst_DiagnosticsReportPrivacy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void modelsHoldTheValues();
    void reportCarriesNone_data();
    void reportCarriesNone();

private:
    std::unique_ptr<Fixture> m_f;
    QString m_report;
};

void tst_DiagnosticsReportPrivacy::initTestCase()
{
    OrviLog::shared().clear();
    // Built once: every test function and data row reads the same fixture and m_report.
    m_f = std::make_unique<Fixture>();
    m_f->playOnTheSystem();
    m_f->playInTheBrowser();
    // Last, so that its cover and link stay the shown ones.
    m_f->playOnSpotify();
    m_f->copyInOtherApplications();
    m_f->writeANote();
    m_f->calculate();
    m_report = m_f->report();
}

void tst_DiagnosticsReportPrivacy::cleanupTestCase()
{
    m_f.reset();
    OrviLog::shared().clear();
}

void tst_DiagnosticsReportPrivacy::modelsHoldTheValues()
{
    // The values are really there to leak: each model holds them while the report is built.
    MusicModel &music = m_f->music->model();
    QCOMPARE(music.track()->title, u"Tango Zuleica"_s);
    QCOMPARE(music.artworkURLText(), u"https://i.scdn.co/image/capa-ab67?sig=tok_ART9"_s);
    QCOMPARE(music.lyricsDocument().lines, (QList<LyricLine> {{1.0, u"Verso Proibido"_s}}));
    QCOMPARE(m_f->systemNowPlaying->current()->title, u"Faixa Sistemica"_s);
    QCOMPARE(music.safari()->sources().size(), 1);
    QCOMPARE(music.safari()->sources().first().title, u"Video Reservado"_s);
    QStringList copied;
    // Items without text add an empty string, which would break the compare below.
    for (const ClipboardItem &item : m_f->clipboard->items())
        copied.append(item.content.asText() ? *item.content.asText() : QString());
    // Newest first, the reverse of the copy order.
    QCOMPARE(copied,
        (QStringList {u"https://banco.example/extrato?conta=99887&token=tok_CLIP3"_s,
            u"senha do cofre: Jabuticaba#77"_s}));
    QCOMPARE(m_f->notes->notes().size(), 1);
    QCOMPARE(m_f->notes->notes().first().title, u"Diario Confidencial"_s);
    // The report speaks of them by kind and count.
    QVERIFY2(m_report.contains(u"faixa de Spotify, tocando"_s), qPrintable(m_report));
    QVERIFY(m_report.contains(u"App eleito pelo sistema: mpv (pausado)"_s));
    QVERIFY(m_report.contains(u"Abas com mídia tocando: 1"_s));
    QVERIFY(m_report.contains(u"itens: 2 (fixados 0; link 1, texto 1)"_s));
    QVERIFY(m_report.contains(u"; notas: 1; "_s));
}

void tst_DiagnosticsReportPrivacy::reportCarriesNone_data()
{
    QTest::addColumn<QString>("needle");
    QTest::newRow("track title") << u"Tango Zuleica"_s;
    QTest::newRow("track artist") << u"Banda Quimera"_s;
    QTest::newRow("track album") << u"Disco Oculto"_s;
    QTest::newRow("track id") << u"7xQsegredo"_s;
    QTest::newRow("lyrics") << u"Verso Proibido"_s;
    QTest::newRow("cover link") << u"capa-ab67"_s;
    QTest::newRow("cover token") << u"tok_ART9"_s;
    QTest::newRow("system title") << u"Faixa Sistemica"_s;
    QTest::newRow("system artist") << u"Cantora Velada"_s;
    QTest::newRow("system album") << u"Album Velado"_s;
    QTest::newRow("tab link") << u"SEGREDO42"_s;
    QTest::newRow("tab token") << u"tok_TAB7"_s;
    QTest::newRow("tab title") << u"Video Reservado"_s;
    QTest::newRow("tab channel") << u"Canal Discreto"_s;
    QTest::newRow("clipboard text") << u"Jabuticaba"_s;
    QTest::newRow("clipboard link") << u"banco.example"_s;
    QTest::newRow("clipboard query") << u"99887"_s;
    QTest::newRow("clipboard token") << u"tok_CLIP3"_s;
    QTest::newRow("note title") << u"Diario Confidencial"_s;
    QTest::newRow("note text") << u"Zefiro"_s;
    QTest::newRow("calculation") << u"31415926"_s;
}

void tst_DiagnosticsReportPrivacy::reportCarriesNone()
{
    QFETCH(QString, needle);
    // Case-insensitive, so a value that changed case on its way into the report still counts as
    // found.
    const qsizetype at = m_report.indexOf(needle, 0, Qt::CaseInsensitive);
    // On failure prints up to 240 characters around the hit, starting 120 before it and clamped at
    // 0.
    QVERIFY2(at < 0, qPrintable(m_report.mid(std::max<qsizetype>(0, at - 120), 240)));
}

QTEST_MAIN(tst_DiagnosticsReportPrivacy)
#include "tst_DiagnosticsReportPrivacy.moc"
