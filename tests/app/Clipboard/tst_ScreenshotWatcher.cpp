/*
 * Checks the watcher that copies new screenshots and screen recordings from a watched folder to
 * the clipboard. Each test builds a Fixture that wires a ClipboardModel to a simulated clock,
 * queue, pasteboard, file events, alerts and file panels, with the clock fixed and history
 * recording on. The tests switch the watcher on, either by answering the consent question or by
 * marking consent as given, and drop files into the simulated folder. They then advance the queue
 * by a poll interval so a settled file is read, and check the pasteboard, the origins of the
 * history items and the status text.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/PasteboardReader.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileEvents.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// home goes to CaptureServices and shows as ~ in folderText; shots is the system screenshot
// folder, and desktop is passed in the list beside it.
const QString home = u"/home/ana"_s;
const QString shots = u"/home/ana/Imagens/Capturas de tela"_s;
const QString desktop = u"/home/ana/Desktop"_s;
// Exists only after folderChoice creates it, to be picked in the chooser.
const QString mine = u"/home/ana/Prints"_s;

// Draws a red image of the given size; 4 by 3 is what the copy checks expect, and 5 by 5 gives new
// bytes for a file rewritten in place.
QByteArray encoded(const char *format, int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Members are built in declaration order, so clock exists before the queue that takes it. model,
// declared last, is built after every service it is handed and destroyed before them.
struct Fixture {
    QTemporaryDir dir;
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    SimFileEvents files;
    SimAlerts alerts;
    SimFilePanels panels;
    std::unique_ptr<ClipboardModel> model;

    Fixture()
    {
        // 2025-03-01 12:00:00 UTC.
        clock.setNow(QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC));
        // With recording on, screenshots reach history once the model is activated;
        // historyOnlyWhileRecording turns it off.
        defaults.setBool(ClipboardKeys::recording, true);
        // Both folders must exist in the simulated file events before the watcher lists or watches
        // them.
        files.makeFolder(shots);
        files.makeFolder(desktop);
        // Each Fixture keeps its history encrypted under its own QTemporaryDir, so tests never
        // share items; the key is a fixed 32 bytes.
        auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
        const QString folder = dir.path() + u"/Clipboard"_s;
        model = std::make_unique<ClipboardModel>(ClipboardServices {queue, clock, defaults, pasteboard, keys,
            io, nullptr, test::openingAtOnce([folder, cipher]() -> ClipboardStorageOpening {
                return std::make_shared<ClipboardStore>(folder, cipher);
            }),
            [] { return true; }, test::deletingAtOnce([] { return true; }), {},
            CaptureServices {files, alerts, panels, home, shots, {desktop}}});
    }
    // Dereferences the model's capture object, so every test here relies on the model having one.
    ScreenshotWatcher &watcher() { return *model->capture(); }
    // Consent already given, switched on.
    ScreenshotWatcher &watching()
    {
        // With consent set first, setEnabled raises no question; consentIsAskedOnce shows the
        // alert that appears otherwise.
        defaults.setBool(CaptureKeys::consentGiven, true);
        watcher().setEnabled(true);
        return watcher();
    }
    // Two listings with the same size: the new file has settled.
    void save(const QString &name, const QByteArray &bytes, bool symlink = false)
    {
        // Advancing one poll interval gives the watcher its second listing, and a file whose size
        // matches between the two listings is copied.
        files.put(shots, name, bytes, symlink);
        queue.advance(ScreenshotWatcher::pollInterval);
    }
    QList<ClipboardOrigin> origins() const
    {
        QList<ClipboardOrigin> out;
        for (const ClipboardItem &item : model->items())
            out.append(item.origin);
        return out;
    }
};
} // namespace

class tst_ScreenshotWatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The status shows the local time.
        qputenv("TZ", "UTC");
        // tzset makes the C library read the new TZ, so local time equals the simulated UTC clock
        // and the statuses read 12:00:00.
        tzset();
    }
    void consentIsAskedOnce();
    void questionThatCouldNotShowLeavesItOff();
    void existingFilesAreIgnored();
    void screenshotWrittenInTwoStepsIsCopiedOnce();
    void screenshotBecomesPNG_data();
    void screenshotBecomesPNG();
    void symlinkIsNeverCopied();
    void recordingGoesAsFile();
    void copyRightAfterTheScreenshotDoesNotHideItsWayBack();
    void historyOnlyWhileRecording();
    void folderChoice();
    void watchedFolderGone();
    void unreadableFolder();
    void diagnosticLine();
};

void tst_ScreenshotWatcher::consentIsAskedOnce()
{
    Fixture f;
    ScreenshotWatcher &watcher = f.watcher();
    QCOMPARE(watcher.status(), u"desligado"_s);
    watcher.setEnabled(true);
    // The first switch-on asks for consent and names the folder being watched.
    QCOMPARE(f.alerts.shown().size(), 1);
    QCOMPARE(f.alerts.shown().at(0).message, u"Copiar prints e gravações para o clipboard?"_s);
    QVERIFY(
        f.alerts.shown().at(0).informativeText.contains(u"(agora: /home/ana/Imagens/Capturas de tela)"_s));
    QCOMPARE(f.alerts.shown().at(0).buttons, (QStringList {u"Ligar"_s, u"Agora não"_s}));
    // answer(1) picks the second button, so the watcher stays off and neither setting is written.
    QVERIFY(f.alerts.answer(1));
    QVERIFY(!watcher.enabled());
    QVERIFY(!watcher.isWatching());
    QVERIFY(!f.defaults.contains(CaptureKeys::consentGiven));
    QVERIFY(!f.defaults.contains(CaptureKeys::enabled));

    watcher.setEnabled(true);
    // answer(0) picks the first button: watching starts and both settings are stored as true.
    QVERIFY(f.alerts.answer(0));
    QVERIFY(watcher.enabled());
    QVERIFY(watcher.isWatching());
    QVERIFY(f.defaults.boolValue(CaptureKeys::consentGiven));
    QVERIFY(f.defaults.boolValue(CaptureKeys::enabled));

    watcher.setEnabled(false);
    QCOMPARE(watcher.status(), u"desligado"_s);
    QVERIFY(!watcher.isWatching());
    // Switching off also removes the folder watch.
    QCOMPARE(f.files.watcherCount(shots), 0);
    watcher.setEnabled(true);
    // Still two alerts: once consent is stored, the third switch-on asks nothing.
    QCOMPARE(f.alerts.shown().size(), 2);
    QVERIFY(watcher.isWatching());
}

void tst_ScreenshotWatcher::questionThatCouldNotShowLeavesItOff()
{
    Fixture f;
    ScreenshotWatcher &watcher = f.watcher();
    watcher.setEnabled(true);
    // A question that cannot be shown counts as no answer: nothing is stored, and the status
    // carries the error text.
    QVERIFY(f.alerts.fail(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s));
    QVERIFY(!watcher.enabled());
    QVERIFY(!watcher.isWatching());
    QVERIFY(!f.defaults.contains(CaptureKeys::consentGiven));
    QCOMPARE(
        watcher.status(), u"não consegui perguntar: o programa de diálogos do Orvi (orvi-dialogs) falhou"_s);

    // A chooser that waits says so, and once it shows, the status before comes back.
    watcher.chooseFolder();
    f.panels.wait(u"ela abre quando a janela do Orvi já aberta for fechada"_s);
    QCOMPARE(watcher.status(),
        u"a janela de escolha ainda não abriu: ela abre quando a janela do Orvi já aberta for fechada"_s);
    // An empty wait message brings back the status from before the chooser.
    f.panels.wait(QString());
    QCOMPARE(
        watcher.status(), u"não consegui perguntar: o programa de diálogos do Orvi (orvi-dialogs) falhou"_s);
    f.panels.fail(u"já há uma janela de escolha aberta; termine a escolha nela"_s);
    QCOMPARE(watcher.status(),
        u"não consegui abrir a janela de escolha: já há uma janela de escolha aberta; termine a escolha nela"_s);
    QVERIFY(!watcher.hasChosenFolder());
}

void tst_ScreenshotWatcher::existingFilesAreIgnored()
{
    Fixture f;
    // Twelve files that exist before watching starts are counted in the status.
    for (int i = 0; i < 12; ++i)
        f.files.put(shots, u"Screenshot %1.png"_s.arg(i), encoded("PNG"));
    ScreenshotWatcher &watcher = f.watching();
    QCOMPARE(watcher.status(), u"observando (12 arquivos já existentes serão ignorados)"_s);
    // Rewriting an existing name with new bytes still copies nothing and queues nothing.
    f.files.put(shots, u"Screenshot 3.png"_s, encoded("PNG", 5, 5));
    f.queue.advance(5);
    QCOMPARE(f.pasteboard.changeCount(), 0);
    QCOMPARE(watcher.state().pendingCount(), 0);
}

void tst_ScreenshotWatcher::screenshotWrittenInTwoStepsIsCopiedOnce()
{
    Fixture f;
    f.model->activate();
    ScreenshotWatcher &watcher = f.watching();
    const QByteArray png = encoded("PNG");
    const QString name = u"Screenshot from 2025-03-01 09-00-00.png"_s;
    // The file first appears empty and is then written in full; until a poll interval passes
    // nothing is copied and one file is pending.
    f.files.putSized(shots, name, {}, 0);
    f.files.put(shots, name, png);
    QCOMPARE(f.pasteboard.changeCount(), 0);
    QCOMPARE(watcher.state().pendingCount(), 1);
    f.queue.advance(ScreenshotWatcher::pollInterval);
    QCOMPARE(f.pasteboard.types(), QStringList {u"image/png"_s});
    QCOMPARE(f.pasteboard.data(u"image/png"_s), std::optional(png));
    // "última: print copiado às " is 25 characters, so left(27) adds only the hour "12" and leaves
    // out the minutes and seconds.
    QCOMPARE(watcher.status().left(27), u"última: print copiado às "_s + u"12"_s);
    // The poll of the clipboard sees the write as its own: one item, from the watcher.
    f.queue.advance(5);
    QCOMPARE(f.origins(), QList<ClipboardOrigin> {ClipboardOrigin::screenshot});
    QCOMPARE(f.model->items().at(0).content.asImage()->pixelWidth, 4);
    // A change count of 1 means the pasteboard was written once, by the watcher alone.
    QCOMPARE(f.pasteboard.changeCount(), 1);
}

void tst_ScreenshotWatcher::screenshotBecomesPNG_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");
    const QString copied = u"última: print copiado às 12:00:00"_s;
    const QString unreadable = u"não consegui ler o print (grande demais ou formato não suportado)"_s;
    // JPEG is re-encoded as PNG whatever the case of its extension; unreadable and oversized files
    // share one status and leave the pasteboard untouched.
    QTest::newRow("jpeg") << u"Screenshot 1.jpg"_s << encoded("JPEG") << copied;
    QTest::newRow("upper-case jpeg") << u"Screenshot 1.JPEG"_s << encoded("JPEG") << copied;
    QTest::newRow("not an image") << u"Screenshot 1.jpeg"_s << QByteArray("plain words") << unreadable;
    // 60,000,000 bytes are more than the watcher accepts.
    QTest::newRow("too large") << u"Screenshot 1.png"_s << QByteArray(60'000'000, 'x') << unreadable;
}

void tst_ScreenshotWatcher::screenshotBecomesPNG()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    Fixture f;
    ScreenshotWatcher &watcher = f.watching();
    f.save(name, bytes);
    QCOMPARE(watcher.status(), status);
    if (status.startsWith(u"última"_s)) {
        const QImage image = QImage::fromData(*f.pasteboard.data(u"image/png"_s), "PNG");
        QCOMPARE(image.size(), QSize(4, 3));
    } else {
        QCOMPARE(f.pasteboard.changeCount(), 0);
    }
}

void tst_ScreenshotWatcher::symlinkIsNeverCopied()
{
    Fixture f;
    f.model->activate();
    f.watching();
    // A symlink saved in the folder is neither copied nor recorded.
    f.save(u"Screenshot 1.png"_s, encoded("PNG"), true);
    f.queue.advance(5);
    QCOMPARE(f.pasteboard.changeCount(), 0);
    QVERIFY(f.model->items().isEmpty());
}

void tst_ScreenshotWatcher::recordingGoesAsFile()
{
    Fixture f;
    f.model->activate();
    ScreenshotWatcher &watcher = f.watching();
    // A recording goes on the clipboard as a uri-list with its full path, not as its bytes.
    f.save(u"Gravação de Tela 1.mp4"_s, QByteArray(100, 'v'));
    QCOMPARE(PasteboardReader::filePaths(*f.pasteboard.data(u"text/uri-list"_s)),
        QStringList {u"/home/ana/Imagens/Capturas de tela/Gravação de Tela 1.mp4"_s});
    QVERIFY(watcher.status().startsWith(u"última: gravação copiada às "_s));
    f.queue.advance(5);
    QCOMPARE(f.origins(), QList<ClipboardOrigin> {ClipboardOrigin::recording});
    QCOMPARE(*f.model->items().at(0).content.asFiles(),
        QStringList {u"/home/ana/Imagens/Capturas de tela/Gravação de Tela 1.mp4"_s});
}

void tst_ScreenshotWatcher::copyRightAfterTheScreenshotDoesNotHideItsWayBack()
{
    Fixture f;
    f.pasteboard.source = PasteboardSource::wayland;
    // A Wayland copy lands on the turn of the screenshot's write, before the history looks.
    bool copied = false;
    const Subscription copyNext = f.pasteboard.onChanged([&] {
        if (!std::exchange(copied, true))
            f.queue.post([&] {
                f.pasteboard.copyFromOtherApplication(
                    {{PasteboardTypes::plainText, "copiado numa janela Wayland"}});
            });
    });
    f.model->activate();
    f.watching();
    const QByteArray png = encoded("PNG");
    f.save(u"Screenshot 1.png"_s, png);
    f.queue.runPending();
    // Both the Wayland copy and the screenshot reach history.
    QCOMPARE(f.origins(), (QList<ClipboardOrigin> {ClipboardOrigin::copy, ClipboardOrigin::screenshot}));
    // Then the screenshot comes back from Wayland: the same picture, not a new copy.
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::png, png}});
    f.queue.runPending();
    QCOMPARE(f.origins(), (QList<ClipboardOrigin> {ClipboardOrigin::copy, ClipboardOrigin::screenshot}));
    QCOMPARE(f.model->capturedCount(), 2);
}

void tst_ScreenshotWatcher::historyOnlyWhileRecording()
{
    Fixture g;
    g.model->activate();
    // The model is active but not recording, so the PNG reaches the pasteboard while history stays
    // empty.
    g.model->setRecordingEnabled(false);
    g.watching();
    g.save(u"Screenshot 1.png"_s, encoded("PNG"));
    QCOMPARE(g.pasteboard.types(), QStringList {u"image/png"_s});
    QVERIFY(g.model->items().isEmpty());
    // Module off: still copied, never recorded.
    Fixture h;
    h.watching();
    h.save(u"Screenshot 1.png"_s, encoded("PNG"));
    QCOMPARE(h.pasteboard.types(), QStringList {u"image/png"_s});
    QVERIFY(h.model->items().isEmpty());
}

void tst_ScreenshotWatcher::folderChoice()
{
    Fixture f;
    ScreenshotWatcher &watcher = f.watcher();
    // Paths under home are shown with ~, and the suffix tells the system folder from a chosen one.
    QCOMPARE(watcher.folderText(), u"~/Imagens/Capturas de tela (do sistema)"_s);
    QVERIFY(!watcher.hasChosenFolder());
    f.files.makeFolder(mine);
    watcher.chooseFolder();
    QCOMPARE(f.panels.lastRequest->prompt, u"Observar esta pasta"_s);
    // Choosing a folder while the watcher is off changes the label but starts no watch.
    f.panels.answer(mine);
    QCOMPARE(watcher.folderText(), u"~/Prints (escolhida por você)"_s);
    QVERIFY(watcher.hasChosenFolder());
    QVERIFY(!watcher.isWatching());

    f.defaults.setBool(CaptureKeys::consentGiven, true);
    watcher.setEnabled(true);
    QCOMPARE(f.files.watcherCount(mine), 1);
    // Going back to the system folder moves the single watch from the chosen folder to it.
    watcher.useSystemFolder();
    QCOMPARE(watcher.folderText(), u"~/Imagens/Capturas de tela (do sistema)"_s);
    QCOMPARE(f.files.watcherCount(mine), 0);
    QCOMPARE(f.files.watcherCount(shots), 1);
    QVERIFY(!watcher.hasChosenFolder());

    watcher.chooseFolder();
    // A cancelled chooser leaves the current watch as it was.
    f.panels.cancel();
    QCOMPARE(f.files.watcherCount(shots), 1);
}

void tst_ScreenshotWatcher::watchedFolderGone()
{
    Fixture f;
    ScreenshotWatcher &watcher = f.watching();
    // Removing the watched folder stops watching but leaves the setting on; the status asks the
    // user to switch it off and on.
    f.files.removeFolder(shots);
    QCOMPARE(watcher.status(), u"a pasta observada foi movida ou apagada; desligue e ligue de novo"_s);
    QVERIFY(watcher.enabled());
    QVERIFY(!watcher.isWatching());
}

void tst_ScreenshotWatcher::unreadableFolder()
{
    Fixture f;
    // A failed listing stops the watcher before any watch is opened.
    f.files.failListing = true;
    ScreenshotWatcher &watcher = f.watching();
    QCOMPARE(watcher.status(), u"sem acesso à pasta (veja as permissões dela)"_s);
    QVERIFY(!watcher.isWatching());
    f.files.failListing = false;
    f.files.failWatch = true;
    // With listing fixed but watching failing, start() gives a different status, so the two
    // failures can be told apart.
    watcher.start();
    QCOMPARE(watcher.status(), u"não consegui abrir a pasta para observar"_s);
    QVERIFY(!watcher.isWatching());
}

void tst_ScreenshotWatcher::diagnosticLine()
{
    Fixture f;
    f.watching();
    // One saved screenshot appears as prints 1 in the capture part of the diagnostic summary.
    f.save(u"Screenshot 1.png"_s, encoded("PNG"));
    QVERIFY(f.model->diagnosticSummary().endsWith(
        u"; capturas: ligada (consentimento: sim; observando: sim; pasta: ~/Imagens/Capturas de tela (do "
        u"sistema); prints 1, gravações 0, falhas 0; estado: última: print copiado às 12:00:00)"_s));
}

QTEST_GUILESS_MAIN(tst_ScreenshotWatcher)
#include "tst_ScreenshotWatcher.moc"
