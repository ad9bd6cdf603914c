/*
 * Tests ClipboardModel against a simulated clock, queues, pasteboard, key synthesis, workspace,
 * video frames and permissions. A real encrypted ClipboardStore sits in a temporary folder,
 * wrapped by CountingStorage. Each test builds a Fixture and calls make() to hand these services
 * to a new model. It then usually activates the model, drives copies, and runs the simulated
 * queues so that polls, held reads, image work and delayed saves happen exactly when the test
 * chooses. The fixture's keyring opener and key deletion either answer at once or wait for the
 * test. Disk content is checked through a second store that uses the same cipher.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/ClipboardModule.hpp"
#include "core/Pasteboard/PasteboardMarker.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/Keychain.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimVideoFrames.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The real store, counting saves and failing them on demand.
class CountingStorage final : public ClipboardStorage {
public:
    explicit CountingStorage(std::shared_ptr<ClipboardStore> store)
        : m_store(std::move(store))
    {
    }
    // Every attempt is counted, including failed ones. With failSaves set it returns an error
    // without reaching the store, so the history file on disk keeps its previous content.
    std::expected<void, QString> saveHistory(const ClipboardSnapshot &snapshot) override
    {
        ++saves;
        if (failSaves)
            return std::unexpected(u"disco cheio"_s);
        return m_store->saveHistory(snapshot);
    }
    ClipboardStoreLoad loadHistory() const override { return m_store->loadHistory(); }
    void quarantineUnreadableHistory() override { m_store->quarantineUnreadableHistory(); }
    bool hasSetAsideHistory() const override { return m_store->hasSetAsideHistory(); }
    int removeTemporaryFiles() override { return m_store->removeTemporaryFiles(); }
    // Counted so tests can see that sweeping follows only a successful save, and that no sweep
    // runs while saves fail or after an unreadable history was set aside.
    int sweepOrphans(const QSet<QString> &referenced) override
    {
        ++sweeps;
        return m_store->sweepOrphans(referenced);
    }
    bool hasBlob(const QString &name) const override { return m_store->hasBlob(name); }
    std::expected<void, QString> writeBlob(const QByteArray &bytes, const QString &name) override
    {
        return m_store->writeBlob(bytes, name);
    }
    std::optional<QByteArray> readBlob(const QString &name) const override { return m_store->readBlob(name); }

    // Tests read and set these directly through Fixture::storage.
    int saves = 0;
    int sweeps = 0;
    bool failSaves = false;

private:
    std::shared_ptr<ClipboardStore> m_store;
};

// Every Fixture sets its clock to this instant, so item ages, purge times and createdAt checks are
// measured from it.
const QDateTime start = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);

// Members are destroyed in reverse order, so the model, declared last, goes first while the
// services it was built from still exist. queue is built from clock, which is declared just above
// it.
struct Fixture {
    QTemporaryDir dir;
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    SimWorkspace workspace;
    SimVideoFrames frames;
    SimPermissions permissions;
    SimWorkerQueue images;
    // A fixed 32-byte key shared by the model's stores and diskStore(), so both seal and open the
    // same files.
    std::shared_ptr<const BlobCipher> cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    std::shared_ptr<CountingStorage> storage;
    // When set, every opening answers with bad key data instead of a store, which leaves the model
    // in memory only.
    bool keyMissing = false;
    // While set, the keyring answers only when the test says so.
    bool keyringWaits = false;
    std::function<void(ClipboardStorageOpening)> keyringAnswer;
    bool keyringAbandoned = false;
    // Counts each time the model asks the keyring, whether or not the request is answered.
    int openings = 0;
    bool keyDeleted = false;
    // While set, the key's deletion answers only when the test says so.
    bool deletionWaits = false;
    std::function<void(bool)> deletionAnswer;
    bool deletionAbandoned = false;
    // Passed to the model as the session kind; only ignoredAppsNoteOnlyInAWaylandSession sets it.
    bool waylandSession = false;
    std::unique_ptr<ClipboardModel> model;

    // Every fixture starts with recording on and permissions trusted, so tests switch these off
    // rather than on.
    Fixture()
    {
        clock.setNow(start);
        defaults.setBool(ClipboardKeys::recording, true);
        permissions.trusted = true;
    }
    // The store folder is a Clipboard subfolder that nothing here creates; several tests check
    // that it never comes into existence.
    QString folder() const { return dir.path() + u"/Clipboard"_s; }
    ClipboardStore diskStore() const { return ClipboardStore(folder(), cipher); }

    ClipboardModel &make()
    {
        // Each call builds a new model and replaces any earlier one. The three callbacks stand in
        // for the keyring opener, the folder wipe and the key deletion, in that order.
        model = std::make_unique<ClipboardModel>(ClipboardServices {queue, clock, defaults, pasteboard, keys,
            io, &workspace,
            [this](std::function<void(ClipboardStorageOpening)> done) {
                ++openings;
                if (!keyringWaits) {
                    done(opening());
                    return Subscription();
                }
                keyringAnswer = std::move(done);
                // Dropped after its answer, the opening is no longer abandoned.
                return Subscription([this] { keyringAbandoned = bool(std::exchange(keyringAnswer, {})); });
            },
            [this] { return ClipboardStore::wipeFolder(folder()); },
            [this](std::function<void(bool)> done) {
                // Without waiting, deletion marks the key deleted and answers true before
                // returning.
                if (!deletionWaits) {
                    keyDeleted = true;
                    done(true);
                    return Subscription();
                }
                deletionAnswer = std::move(done);
                return Subscription([this] { deletionAbandoned = bool(std::exchange(deletionAnswer, {})); });
            },
            {}, std::nullopt, &frames, &permissions, &images, waylandSession});
        return *model;
    }
    // Each successful opening makes a new CountingStorage over a new store, so storage always
    // points at the latest one with counters at zero. Until the model first opens, storage stays
    // null.
    ClipboardStorageOpening opening()
    {
        if (keyMissing)
            return std::unexpected(ClipboardKeyError::badKeyData());
        storage = std::make_shared<CountingStorage>(std::make_shared<ClipboardStore>(folder(), cipher));
        return storage;
    }
    // The keyring that was waiting answers now: with the key, or with this refusal.
    void keyringAnswers(std::optional<ClipboardKeyError> refusal = std::nullopt)
    {
        // The test fails if no request is waiting. The callback is taken out before it runs, so
        // the abandon hook later finds nothing and keyringAbandoned stays false.
        QVERIFY(keyringAnswer);
        const auto done = std::exchange(keyringAnswer, {});
        done(refusal ? ClipboardStorageOpening(std::unexpected(*refusal)) : opening());
    }
    // Another application copies, and the poll sees it.
    void copy(const QString &text, QStringList extraTypes = {})
    {
        // Extra types go in with empty data, which is enough for marker types such as the
        // concealed one.
        QList<PasteboardEntry> entries {{PasteboardTypes::plainText, text.toUtf8()}};
        for (const QString &type : extraTypes)
            entries.append({type, {}});
        pasteboard.copyFromOtherApplication(entries);
        // Running pending work lets the model's poll notice the change and read it; with
        // holdsReads set, the read is held until the test runs it.
        queue.runPending();
    }
    // Another application copies these files.
    void copyFiles(const QStringList &paths)
    {
        // Builds a text/uri-list body: one encoded file URL per line, each line ended by CR LF.
        QByteArray list;
        for (const QString &path : paths)
            list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        pasteboard.copyFromOtherApplication({{PasteboardTypes::uriList, list}});
        queue.runPending();
    }
    QString file(const QString &name, qint64 bytes) const
    {
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        // resize sets the length without writing data. If the file cannot be opened, the path is
        // still returned and no file exists there.
        if (f.open(QIODevice::WriteOnly))
            f.resize(bytes);
        return path;
    }
    QStringList savedTexts() const
    {
        // Opens the folder with a second store and the same cipher, independent of the model. A
        // missing or unreadable history gives an empty list, and non-text items give empty
        // strings.
        const ClipboardStoreLoad load = diskStore().loadHistory();
        QStringList texts;
        if (load.snapshot)
            for (const ClipboardItem &item : load.snapshot->items)
                texts.append(item.content.asText() ? *item.content.asText() : QString());
        return texts;
    }
    void plantHistory(const QList<ClipboardItem> &items)
    {
        // Written before make(), with a default policy and dated at start, so the model finds this
        // history when it opens the store.
        ClipboardPolicy policy;
        QVERIFY(
            diskStore().saveHistory(ClipboardSnapshot::fromHistory(ClipboardHistory(policy, items), start)));
    }
};

ClipboardItem textItem(int n, const QString &text, const QDateTime &lastCopied)
{
    // n fills the UUID's first field, so different n give different ids; each item is plain copied
    // text with no source app.
    return ClipboardItem::make(QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), ClipboardContent::text(text),
        lastCopied, std::nullopt, std::nullopt, false, ClipboardOrigin::copy);
}

QStringList itemTexts(const ClipboardModel &model)
{
    // Keeps the model's order, newest first, with an empty string for any item that is not text.
    QStringList texts;
    for (const ClipboardItem &item : model.items())
        texts.append(item.content.asText() ? *item.content.asText() : QString());
    return texts;
}

// What stops a read in flight before it answers.
enum class Interruption { ownWrite, switchOffAndOn, recordingOffAndOn };

// A picture of this colour as PNG, padded after its end to `bytes` when that is more.
QByteArray png(QColor colour, qsizetype bytes = 0)
{
    // 40 by 30 is the size the thumbnail checks expect to decode back.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Zero bytes after the PNG's end raise the size to the requested count;
    // imagesHeldInMemoryAreBounded uses this to make 9.5 MB pictures whose pixel colour still
    // tells them apart.
    if (out.size() < bytes)
        out.append(QByteArray(bytes - out.size(), '\0'));
    return out;
}

// What the keyring that was waiting does about the key.
enum class KeyringEnd { gives, refuses, neverAnswers };

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which keeps before-and-after comparisons of
    // disk content simple.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Registered so these enums can serve as QTest data columns.
Q_DECLARE_METATYPE(Interruption)
Q_DECLARE_METATYPE(KeyringEnd)

class tst_ClipboardModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedSettingsAreClamped();
    void burstOfCopiesSavesOnceAfterTheLast();
    void quitFlushWritesThePendingSave();
    void refusalsAreCountedNotRecorded();
    void storedIgnoredAppsAreKept();
    void ignoredAppsNoteOnlyInAWaylandSession();
    void ownWritesAreNotRecorded();
    void idleRecordingSchedulesNothing();
    void copiesCrossingToWaylandAreRecordedOnce();
    void waylandCopyHandedToX11AtEachFocusIsRecordedOnce();
    void changeIsTakenInWhenItsReadAnswers();
    void newerChangeSupersedesTheReadInFlight();
    void readInFlightIsDropped_data();
    void readInFlightIsDropped();
    void waylandCopyInFlightIsTakenWhenOrviWrites();
    void waylandCopiesOneAfterTheOtherAreEachTaken();
    void waylandCopyNotHandedOverInTimeIsCounted();
    void ownWriteFollowedAtOnceByACopyIsKnownWhenItComesBack();
    void retentionPurgeAtActivation();
    void unreadableFileIsSetAside();
    void newerOrUnreadableNowStaysOnDisk_data();
    void newerOrUnreadableNowStaysOnDisk();
    void failedSaveShowsUntilOneSucceeds();
    void wipeWithModuleOff();
    void wipeWhileOnStartsAfresh();
    void wipeWaitsForTheKeyringWithoutHoldingTheModule_data();
    void wipeWaitsForTheKeyringWithoutHoldingTheModule();
    void noKeyRunsInMemory();
    void copiesWhileTheKeyringWaitsJoinTheHistory();
    void keyringGivenUpKeepsCopiesInMemory_data();
    void keyringGivenUpKeepsCopiesInMemory();
    void switchOffWhileTheKeyringWaits();
    void imagesCopiedWhileTheKeyringWaitsAreKept_data();
    void imagesCopiedWhileTheKeyringWaitsAreKept();
    void imagesHeldInMemoryAreBounded();
    void plainTextPasteKeepsMarkersAndWaitsForModifiers();
    void pasteGoesOnlyToTheTarget();
    void pasteWithoutTrustOnlyCopies();
    void plainTextPasteReadsUnderTheItemLimit_data();
    void plainTextPasteReadsUnderTheItemLimit();
    void diagnosticLine_data();
    void diagnosticLine();
    void copyBackFlashesAndMovesUp();
    void imageIsPreparedOffTheMainThread();
    void thumbnailsInMemoryAreBounded();
    void copiedVideoGetsItsStillAndDetails();
    void videoAboveTheLimitKeepsOnlyItsSize();
    void videoAnswerAfterSwitchOffChangesNothing();
    void filesWithoutAnExistingVideoAreNotRead();
    void deferredModuleOpensTheHistoryAfterItsDelay_data();
    void deferredModuleOpensTheHistoryAfterItsDelay();
    void deferredModuleGoneBeforeItsDelayOpensNothing();
};

void tst_ClipboardModel::storedSettingsAreClamped()
{
    Fixture f;
    // Each stored value falls outside what the model accepts. Read back, 10 days become 7, 7 MB
    // becomes 10, 3 GB becomes 2, and a list holding a number beside a string gives 11 entries.
    f.defaults.setInteger(ClipboardKeys::retentionDays, 10);
    f.defaults.setInteger(ClipboardKeys::itemLimitMB, 7);
    f.defaults.setInteger(ClipboardKeys::videoLimitGB, 3);
    f.defaults.setValue(ClipboardKeys::ignoredApps, QVariantList {u"a.b"_s, 3});
    ClipboardModel &m = f.make();
    QCOMPARE(m.retentionDays(), 7);
    QVERIFY(!m.retentionIsDefault());
    QCOMPARE(m.itemLimitMB(), 10);
    QCOMPARE(m.videoLimitGB(), 2);
    QCOMPARE(m.ignoredApps().size(), 11);
    // Making the model does not activate it: the status stays inactive until activate().
    QCOMPARE(m.isActive(), false);
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::inactive());
}

void tst_ClipboardModel::burstOfCopiesSavesOnceAfterTheLast()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    f.copy(u"um"_s);
    f.copy(u"dois"_s);
    f.copy(u"três"_s);
    // All three are in the history at once; only the save waits.
    QCOMPARE(m.items().size(), 3);
    // The clock has not moved since the copies. At 0.9 s nothing is saved; at 1.0 s exactly one
    // save writes all three, newest first.
    f.queue.advance(0.9);
    QCOMPARE(f.storage->saves, 0);
    f.queue.advance(0.1);
    QCOMPARE(f.storage->saves, 1);
    QCOMPARE(f.savedTexts(), (QStringList {u"três"_s, u"dois"_s, u"um"_s}));
}

void tst_ClipboardModel::quitFlushWritesThePendingSave()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"antes de sair"_s);
    // flushSync writes the pending save immediately, and the delayed save scheduled for later does
    // not write again, so the count stays 1.
    m.flushSync();
    QCOMPARE(f.savedTexts(), QStringList {u"antes de sair"_s});
    f.queue.advance(5);
    QCOMPARE(f.storage->saves, 1);
}

void tst_ClipboardModel::storedIgnoredAppsAreKept()
{
    // A list the user already has stays as stored, even one written before the defaults changed.
    Fixture f;
    f.defaults.setStringArray(ClipboardKeys::ignoredApps, {u"com.apple.Passwords"_s, u"org.exemplo.Cofre"_s});
    ClipboardModel &m = f.make();
    QCOMPARE(m.ignoredApps(), (QStringList {u"com.apple.Passwords"_s, u"org.exemplo.Cofre"_s}));
    m.activate();
    // This owner is not on the stored list, so its copy is recorded, and the stored value is left
    // as it was.
    f.pasteboard.owner = PasteboardOwner {42, u"keepassxc"_s, u"KeePassXC"_s};
    f.copy(u"senha do cofre"_s);
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(f.defaults.stringArray(ClipboardKeys::ignoredApps).value_or(QStringList()),
        (QStringList {u"com.apple.Passwords"_s, u"org.exemplo.Cofre"_s}));

    // After the defaults are restored, the same owner is ignored: its next copy is refused and
    // counted, and the item count stays 1.
    m.restoreDefaultIgnoredApps();
    f.copy(u"outra senha"_s);
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(m.ignoredCounts().value(u"app ignorado"_s), 1);
}

void tst_ClipboardModel::ignoredAppsNoteOnlyInAWaylandSession()
{
    Fixture x11;
    // The note depends only on the session flag given to the model; outside Wayland it is empty.
    QCOMPARE(x11.make().ignoredAppsSessionNote(), QString());
    Fixture wayland;
    wayland.waylandSession = true;
    QCOMPARE(wayland.make().ignoredAppsSessionNote(),
        u"Numa sessão Wayland, o Orvi não sabe de que app vem uma cópia feita numa janela Wayland: esta "
        u"lista "
        u"não vale para esses apps. A marca de segredo que os gerenciadores de senha põem nas cópias "
        u"continua "
        u"valendo."_s);
}

void tst_ClipboardModel::refusalsAreCountedNotRecorded()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // Four refusals follow, one per reason: a concealed marker, an ignored owner, paused
    // recording, and text that is only spaces. None joins the history, and each reason counts
    // once.
    f.copy(u"segredo"_s, {PasteboardMarkers::rawValue(PasteboardMarker::concealed)});
    f.pasteboard.owner = PasteboardOwner {42, u"org.keepassxc.keepassxc"_s, u"KeePassXC"_s};
    f.copy(u"senha do cofre"_s);
    f.pasteboard.owner = PasteboardOwner {43, u"org.gnome.TextEditor"_s, u"Editor"_s};
    m.setPaused(true);
    f.copy(u"pausado"_s);
    m.setPaused(false);
    f.copy(u"   "_s);
    QVERIFY(m.items().isEmpty());
    QCOMPARE(m.ignoredCounts().value(u"tipo sensível/temporário"_s), 1);
    QCOMPARE(m.ignoredCounts().value(u"app ignorado"_s), 1);
    QCOMPARE(m.ignoredCounts().value(u"pausado"_s), 1);
    QCOMPARE(m.ignoredCounts().value(u"sem conteúdo suportado"_s), 1);
    // With the editor as owner, the new item takes its name and id from the owner.
    f.copy(u"ok"_s);
    QCOMPARE(m.items().constFirst().sourceAppName, u"Editor"_s);
    QCOMPARE(m.items().constFirst().sourceBundleID, u"org.gnome.TextEditor"_s);
    // The owner is the source, never the application in front.
    f.workspace.setFrontApplication(RunningApplication {42, u"KeePassXC"_s, u"org.keepassxc.keepassxc"_s});
    f.pasteboard.owner = PasteboardOwner {44, u"org.gnome.Calculator"_s, u"Calculadora"_s};
    f.copy(u"42"_s);
    QCOMPARE(m.items().constFirst().sourceAppName, u"Calculadora"_s);
    QCOMPARE(m.items().constFirst().sourceBundleID, u"org.gnome.Calculator"_s);
    // An owner the system cannot name (a Wayland window's copy, through XWayland) names no source,
    // whatever is in front, and is not taken for an ignored application.
    f.pasteboard.owner.reset();
    f.copy(u"de uma janela Wayland"_s);
    QCOMPARE(itemTexts(m).constFirst(), u"de uma janela Wayland"_s);
    QCOMPARE(m.items().constFirst().sourceAppName, std::nullopt);
    QCOMPARE(m.items().constFirst().sourceBundleID, std::nullopt);
    QCOMPARE(m.ignoredCounts().value(u"app ignorado"_s), 1);
}

void tst_ClipboardModel::ownWritesAreNotRecorded()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"primeiro"_s);
    f.copy(u"segundo"_s);
    // Copying the older item back writes "primeiro" from the model itself. The poll that follows
    // recognises that write and records nothing, leaving two items, two captures and no refusal.
    QVERIFY(m.copyBack(m.items().constLast()));
    QCOMPARE(f.pasteboard.text(), u"primeiro"_s);
    f.queue.runPending();
    QCOMPARE(m.items().size(), 2);
    QCOMPARE(m.capturedCount(), 2);
    QVERIFY(m.ignoredCounts().isEmpty());
    // Nine marks: only the last eight stay.
    for (int i = 0; i < 9; ++i)
        m.selfGuard().mark(100 + i);
    // Marks run from 100 to 108. The first one, 100, was pushed out, so consuming it fails, while
    // 108 is still pending.
    QCOMPARE(m.selfGuard().pendingCount(), 8);
    QVERIFY(!m.selfGuard().consume(100));
    QVERIFY(m.selfGuard().consume(108));
}

void tst_ClipboardModel::idleRecordingSchedulesNothing()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    QVERIFY(m.isMonitoring());
    f.queue.advance(60);
    // The hourly purge only: an idle clipboard wakes nothing up.
    QCOMPARE(f.queue.pendingCount(), 1);
    // A copy is read on the next turn of the loop, with no time gone by.
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, "agora"}});
    f.queue.runPending();
    QCOMPARE(itemTexts(m), QStringList {u"agora"_s});
    // With recording off, a minute of polling turns does not take in the new text.
    m.setRecordingEnabled(false);
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, "desligada"}});
    f.queue.advance(60);
    QCOMPARE(itemTexts(m), QStringList {u"agora"_s});
}

void tst_ClipboardModel::copiesCrossingToWaylandAreRecordedOnce()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // Copies made in Wayland windows are read through the Wayland source.
    f.pasteboard.source = PasteboardSource::wayland;
    f.copy(u"um"_s);
    f.copy(u"dois"_s);
    QCOMPARE(itemTexts(m), (QStringList {u"dois"_s, u"um"_s}));
    // The compositor hands the last one to X11 at the next X11 focus, and at every later one.
    f.pasteboard.source = PasteboardSource::x11BesideWaylandReader;
    f.copy(u"dois"_s);
    f.copy(u"dois"_s);
    // Both X11 arrivals of "dois" count as the same copy: no new item, and copyCount stays 1.
    QCOMPARE(itemTexts(m), (QStringList {u"dois"_s, u"um"_s}));
    QCOMPARE(m.items().constFirst().copyCount, 1);
    QCOMPARE(m.capturedCount(), 2);
    // Copy-back goes to X11 and to Wayland, where Orvi offers it and the compositor hands it over.
    QVERIFY(m.copyBack(m.items().constLast()));
    // Copying "um" back moves it to the top and raises its count to 2.
    QCOMPARE(m.items().constFirst().copyCount, 2);
    f.pasteboard.source = PasteboardSource::wayland;
    // The compositor's hand-over of the written "um" comes back twice from Wayland and is not
    // taken as a new copy.
    f.copy(u"um"_s);
    f.copy(u"um"_s);
    QCOMPARE(m.items().constFirst().copyCount, 2);
    QCOMPARE(m.capturedCount(), 2);
    // Copied again in a Wayland window after another copy, it is a new copy.
    f.copy(u"dois"_s);
    f.copy(u"um"_s);
    // "dois" and then "um" copied again in Wayland both count: "um" reaches 3, and the captured
    // total reaches 4.
    QCOMPARE(m.items().constFirst().copyCount, 3);
    QCOMPARE(m.capturedCount(), 4);
    // An X11 program's copy is recorded with its name; its way to Wayland is not recorded again,
    // nor is an ignored program's.
    f.pasteboard.source = PasteboardSource::x11BesideWaylandReader;
    f.pasteboard.owner = PasteboardOwner {43, u"org.gnome.TextEditor"_s, u"Editor"_s};
    f.copy(u"três"_s);
    f.pasteboard.owner = PasteboardOwner {42, u"org.keepassxc.keepassxc"_s, u"KeePassXC"_s};
    f.copy(u"senha do cofre"_s);
    f.pasteboard.owner.reset();
    f.pasteboard.source = PasteboardSource::wayland;
    f.copy(u"senha do cofre"_s);
    // The final order is the editor's "três", then "um", then "dois"; the ignored owner's text is
    // recorded in neither session.
    QCOMPARE(itemTexts(m), (QStringList {u"três"_s, u"um"_s, u"dois"_s}));
    QCOMPARE(m.items().constFirst().sourceAppName, u"Editor"_s);
    QCOMPARE(m.ignoredCounts().value(u"app ignorado"_s), 1);
}

void tst_ClipboardModel::waylandCopyHandedToX11AtEachFocusIsRecordedOnce()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // The X11 side of XWayland with no owner name: repeated arrivals of the same text make one
    // copy.
    f.pasteboard.source = PasteboardSource::x11InWayland;
    f.copy(u"de uma janela Wayland"_s);
    f.copy(u"de uma janela Wayland"_s);
    f.copy(u"de uma janela Wayland"_s);
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(m.items().constFirst().copyCount, 1);
    QCOMPARE(m.items().constFirst().sourceAppName, std::nullopt);
    // An X11 program that copies the same text again makes a new copy, as in an X11 session.
    f.pasteboard.owner = PasteboardOwner {43, u"org.gnome.TextEditor"_s, u"Editor"_s};
    f.copy(u"de uma janela Wayland"_s);
    f.copy(u"de uma janela Wayland"_s);
    QCOMPARE(m.items().size(), 1);
    // Two copies by a named X11 owner add two to the count, so 1 becomes 3.
    QCOMPARE(m.items().constFirst().copyCount, 3);
}

void tst_ClipboardModel::changeIsTakenInWhenItsReadAnswers()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // With holdsReads set, the pasteboard keeps each read until the test runs it with runHeldRead.
    f.pasteboard.holdsReads = true;
    f.copy(u"lido fora da linha principal"_s);
    QCOMPARE(f.pasteboard.heldReadCount(), 1);
    QVERIFY(m.items().isEmpty());
    QVERIFY(f.pasteboard.runHeldRead());
    // The answer comes back on a later turn of the main loop.
    QVERIFY(m.items().isEmpty());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), QStringList {u"lido fora da linha principal"_s});
    QCOMPARE(m.items().constFirst().createdAt, start);
}

void tst_ClipboardModel::newerChangeSupersedesTheReadInFlight()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.pasteboard.holdsReads = true;
    f.copy(u"um"_s);
    f.copy(u"dois"_s);
    f.copy(u"três"_s);
    // One read at a time, however many changes come while it is held.
    QCOMPARE(f.pasteboard.heldReadCount(), 1);
    // The held read was for the first change, and newer changes came meanwhile, so its answer is
    // discarded and a new read starts for the latest content.
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QVERIFY(m.items().isEmpty());
    QCOMPARE(f.pasteboard.heldReadCount(), 1);
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    // Only the last text is recorded and counted once; the skipped ones are not counted as
    // refusals.
    QCOMPARE(itemTexts(m), QStringList {u"três"_s});
    QCOMPARE(m.capturedCount(), 1);
    QVERIFY(m.ignoredCounts().isEmpty());
    QCOMPARE(f.pasteboard.heldReadCount(), 0);
}

void tst_ClipboardModel::readInFlightIsDropped_data()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::newRow("Orvi writes the clipboard") << Interruption::ownWrite;
    QTest::newRow("the module is switched off and on") << Interruption::switchOffAndOn;
    QTest::newRow("recording is switched off and on") << Interruption::recordingOffAndOn;
}

void tst_ClipboardModel::readInFlightIsDropped()
{
    QFETCH(Interruption, interruption);
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"antes"_s);
    // The first copy was read at once; reads are held from here on, so the second copy stays in
    // flight.
    f.pasteboard.holdsReads = true;
    f.copy(u"durante"_s);
    QCOMPARE(f.pasteboard.heldReadCount(), 1);
    switch (interruption) {
    case Interruption::ownWrite:
        QVERIFY(m.copyBack(m.items().constFirst()));
        break;
    case Interruption::switchOffAndOn:
        m.deactivate();
        m.activate();
        break;
    case Interruption::recordingOffAndOn:
        m.setRecordingEnabled(false);
        m.setRecordingEnabled(true);
        break;
    }
    // The held read answers after the interruption and is dropped: the history keeps only "antes",
    // and no reason is counted.
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), QStringList {u"antes"_s});
    QCOMPARE(m.capturedCount(), 1);
    QVERIFY(m.ignoredCounts().isEmpty());
    QCOMPARE(f.pasteboard.heldReadCount(), 0);
    // The next copy is read as ever.
    f.copy(u"depois"_s);
    // holdsReads is still set, so this copy's read also has to be run by hand.
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), (QStringList {u"depois"_s, u"antes"_s}));
}

void tst_ClipboardModel::waylandCopyInFlightIsTakenWhenOrviWrites()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"antes"_s);
    f.pasteboard.source = PasteboardSource::wayland;
    f.pasteboard.holdsReads = true;
    // A Wayland copy whose read is held; the model then writes the clipboard itself while that
    // read is pending.
    f.copy(u"copiado numa janela Wayland"_s);
    QVERIFY(m.copyBack(m.items().constFirst()));
    // The compositor hands Orvi's write to Wayland while the copy is still being read.
    f.copy(u"antes"_s);
    QCOMPARE(f.pasteboard.heldReadCount(), 1);
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    // Unlike an X11 read, the held Wayland copy is kept: it lands on top, and the captured count
    // becomes 2.
    QCOMPARE(itemTexts(m), (QStringList {u"copiado numa janela Wayland"_s, u"antes"_s}));
    QCOMPARE(m.capturedCount(), 2);
    // The second held read is for the model's own write coming back, and it adds nothing.
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), (QStringList {u"copiado numa janela Wayland"_s, u"antes"_s}));
    QCOMPARE(m.capturedCount(), 2);
    QVERIFY(m.ignoredCounts().isEmpty());
    QCOMPARE(f.pasteboard.heldReadCount(), 0);
}

void tst_ClipboardModel::ownWriteFollowedAtOnceByACopyIsKnownWhenItComesBack()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.pasteboard.source = PasteboardSource::wayland;
    // Orvi copies its report, and a Wayland copy comes before the intake looks at the clipboard.
    m.markOwnWrite(f.pasteboard.write({{PasteboardTypes::plainText, "Orvi — diagnóstico"}}));
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, "copiado numa janela Wayland"}});
    f.queue.runPending();
    // Then the report reaches Wayland.
    f.copy(u"Orvi — diagnóstico"_s);
    // Only the Wayland copy is recorded; the returning report is not taken for a new copy.
    QCOMPARE(itemTexts(m), (QStringList {u"copiado numa janela Wayland"_s}));
    QCOMPARE(m.capturedCount(), 1);
}

void tst_ClipboardModel::waylandCopiesOneAfterTheOtherAreEachTaken()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.pasteboard.source = PasteboardSource::wayland;
    f.pasteboard.holdsReads = true;
    f.copy(u"um"_s);
    // Two Wayland copies with held reads, each run in turn: both are recorded, and the newer one
    // ends up on top.
    f.copy(u"dois"_s);
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), (QStringList {u"dois"_s, u"um"_s}));
    QCOMPARE(m.capturedCount(), 2);
    // Switched off while one is read, the history takes nothing of it.
    f.copy(u"três"_s);
    // Recording goes off while the third copy's read is held, so its answer leaves the history
    // unchanged.
    m.setRecordingEnabled(false);
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), (QStringList {u"dois"_s, u"um"_s}));
    QCOMPARE(m.capturedCount(), 2);
}

void tst_ClipboardModel::waylandCopyNotHandedOverInTimeIsCounted()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.pasteboard.source = PasteboardSource::wayland;
    f.pasteboard.holdsReads = true;
    f.copy(u"lento"_s);
    // A newer copy comes while the slow one is read, which its owner never finishes.
    f.copy(u"seguinte"_s);
    // lateTypes makes the held read find plain text missing, as if the owner never handed it over.
    // The copy is counted under its own reason instead of being recorded.
    f.pasteboard.lateTypes = {PasteboardTypes::plainText};
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QVERIFY(m.items().isEmpty());
    QCOMPARE(m.ignoredCounts().value(u"não entregue a tempo"_s), 1);
    f.pasteboard.lateTypes.clear();
    // The next held read, for "seguinte", finds its text and is recorded; the counts map still has
    // a single key.
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(itemTexts(m), QStringList {u"seguinte"_s});
    QCOMPARE(m.ignoredCounts().size(), 1);
}

void tst_ClipboardModel::retentionPurgeAtActivation()
{
    Fixture f;
    // One item a day old and one ten days old, checked against the seven-day retention in force
    // when nothing is stored.
    f.plantHistory(
        {textItem(1, u"recente"_s, start.addDays(-1)), textItem(2, u"velho"_s, start.addDays(-10))});
    ClipboardModel &m = f.make();
    m.activate();
    // Activation purges the older item and records both how many were purged and when, which is
    // the clock's start written in UTC.
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(*m.items().constFirst().content.asText(), u"recente"_s);
    QCOMPARE(f.defaults.integerValue(ClipboardKeys::lastPurgeCount), 1);
    QCOMPARE(f.defaults.string(ClipboardKeys::lastPurgeAt), u"2025-03-01T12:00:00Z"_s);
    // The purged history is written only after the save delay.
    f.queue.advance(ClipboardModel::saveDelay);
    QCOMPARE(f.savedTexts(), QStringList {u"recente"_s});
}

void tst_ClipboardModel::unreadableFileIsSetAside()
{
    Fixture f;
    // A history file the store cannot open with the fixture's key, and a blob that no readable
    // history refers to.
    QVERIFY(QDir().mkpath(f.folder() + u"/blobs"_s));
    QFile file(f.folder() + u"/history.enc"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ORV1\x01 not sealed with this key at all.........");
    file.close();
    QFile blob(f.folder() + u"/blobs/0123456789abcdef.img"_s);
    QVERIFY(blob.open(QIODevice::WriteOnly));
    blob.close();
    ClipboardModel &m = f.make();
    m.activate();
    // The unreadable file is renamed aside, and a new history starts in its place.
    QCOMPARE(m.storageStatus().kind, ClipboardStorageStatus::Kind::recoveredFromUnreadable);
    QVERIFY(QFileInfo::exists(f.folder() + u"/history.unreadable.enc"_s));
    f.copy(u"novo"_s);
    m.flushSync();
    QCOMPARE(f.savedTexts(), QStringList {u"novo"_s});
    // The set-aside history may still need its images.
    QCOMPARE(f.storage->sweeps, 0);
    QVERIFY(QFileInfo::exists(f.folder() + u"/blobs/0123456789abcdef.img"_s));
}

void tst_ClipboardModel::newerOrUnreadableNowStaysOnDisk_data()
{
    QTest::addColumn<bool>("directory"); // a folder where the file should be: the read fails
    QTest::addColumn<QString>("notice");
    // Both rows share this opening sentence, and each adds its own cause.
    const QString notSaved
        = u"O histórico não está sendo salvo: fica só na memória e some quando o Orvi fecha; o que já estava salvo no disco fica lá, intocado. "_s;
    QTest::newRow("newer version") << false
                                   << notSaved
            + u"O arquivo do histórico foi gravado por um Orvi mais novo: atualize o Orvi para usá-lo."_s;
    QTest::newRow("read failure") << true
                                  << notSaved
            + u"O arquivo do histórico existe, mas não pôde ser lido: veja as permissões da pasta do "
              u"histórico e "
              u"abra o Orvi de novo."_s;
}

void tst_ClipboardModel::newerOrUnreadableNowStaysOnDisk()
{
    QFETCH(bool, directory);
    QFETCH(QString, notice);
    Fixture f;
    const QString path = f.folder() + u"/history.enc"_s;
    QByteArray before;
    if (directory) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(QDir().mkpath(f.folder()));
        // These bytes must stay in the file exactly as written; they are compared again at the
        // end.
        before = QByteArray("ORV1\x09") + QByteArray(40, 'z');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    ClipboardModel &m = f.make();
    m.activate();
    // In both rows the model runs in memory. The copy is held, but deactivating writes nothing and
    // sets nothing aside.
    QCOMPARE(m.storageStatus().kind, ClipboardStorageStatus::Kind::memoryOnly);
    QCOMPARE(m.storageNotice(), notice);
    f.copy(u"só na memória"_s);
    QCOMPARE(m.items().size(), 1);
    m.deactivate();
    QVERIFY(!QFileInfo::exists(f.folder() + u"/history.unreadable.enc"_s));
    // The directory is still a directory, and the file's bytes are unchanged.
    QCOMPARE(QFileInfo(path).isDir(), directory);
    if (!directory)
        QCOMPARE(readAll(path), before);
}

void tst_ClipboardModel::failedSaveShowsUntilOneSucceeds()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // From here saves fail before they reach the store.
    f.storage->failSaves = true;
    f.copy(u"um"_s);
    f.queue.advance(ClipboardModel::saveDelay);
    // The status carries the model's own message, not the text of the storage error.
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::saveFailed(u"falha ao gravar o histórico"_s));
    QVERIFY(m.diagnosticSummary().contains(u"último erro: falha ao gravar o histórico"_s));
    QCOMPARE(m.storageNotice(),
        u"O histórico não está sendo salvo: a última gravação no disco falhou. Veja se há espaço livre e "
        u"permissão de escrita na pasta do histórico."_s);
    QCOMPARE(m.footerText(), u"1 item, 0 fixados, só na memória (somem quando o Orvi fecha)"_s);
    // No sweep runs while saving fails.
    QCOMPARE(f.storage->sweeps, 0);
    f.storage->failSaves = false;
    // Pinning changes the history and schedules a save. This save succeeds, which clears the
    // notice and runs one sweep.
    m.togglePin(m.items().constFirst().id);
    f.queue.advance(ClipboardModel::saveDelay);
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    QCOMPARE(m.storageNotice(), QString());
    QCOMPARE(f.storage->sweeps, 1);
}

void tst_ClipboardModel::wipeWithModuleOff()
{
    Fixture f;
    f.plantHistory({textItem(1, u"guardado"_s, start)});
    ClipboardModel &m = f.make();
    // Erasing works without activation: the folder is removed, the key is deleted through the
    // callback that answers at once here, and the model stays off.
    m.eraseEverythingAndKey();
    QVERIFY(!QFileInfo::exists(f.folder()));
    QVERIFY(f.keyDeleted);
    QVERIFY(!m.isActive());
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::inactive());
    QCOMPARE(m.banner(), u"Histórico, imagens e chave apagados."_s);
}

void tst_ClipboardModel::wipeWhileOnStartsAfresh()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"apagar"_s);
    // Erasing while on empties the history and opens a new encrypted store, and monitoring keeps
    // running.
    m.eraseEverythingAndKey();
    QVERIFY(m.isActive());
    QVERIFY(m.items().isEmpty());
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    QVERIFY(m.isMonitoring());
}

void tst_ClipboardModel::wipeWaitsForTheKeyringWithoutHoldingTheModule_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("banner");
    QTest::newRow("key deleted") << true << u"Histórico, imagens e chave apagados."_s;
    QTest::newRow("no answer within the bound")
        << false << u"A pasta foi apagada, mas a chave não saiu do chaveiro."_s;
}

void tst_ClipboardModel::wipeWaitsForTheKeyringWithoutHoldingTheModule()
{
    QFETCH(bool, answers);
    QFETCH(QString, banner);
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"apagar"_s);
    QCOMPARE(f.openings, 1);
    // From here the key deletion waits for the test to answer.
    f.deletionWaits = true;
    m.eraseEverythingAndKey();
    // The folder and the items go at once; the banner waits for the deletion's outcome.
    QVERIFY(!QFileInfo::exists(f.folder()));
    QVERIFY(m.items().isEmpty());
    QCOMPARE(m.banner(), QString());
    // No new key is asked for while the old one may still be there.
    f.queue.advance(ClipboardModel::keyringWait - 1);
    QCOMPARE(f.openings, 1);
    // During the wait no store is open, so the status reads inactive.
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::inactive());

    // Either the deletion answers true, or the last second of the wait passes and the model drops
    // the request, which sets deletionAbandoned.
    if (answers)
        std::exchange(f.deletionAnswer, {})(true);
    else
        f.queue.advance(1);
    QCOMPARE(m.banner(), banner);
    QCOMPARE(f.deletionAbandoned, !answers);
    // Only then is a new key asked for: a second opening, an encrypted store, and monitoring
    // again.
    QCOMPARE(f.openings, 2);
    QVERIFY(m.isActive());
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    QVERIFY(m.isMonitoring());
}

void tst_ClipboardModel::noKeyRunsInMemory()
{
    Fixture f;
    // Every opening now fails with bad key data.
    f.keyMissing = true;
    ClipboardModel &m = f.make();
    m.activate();
    QCOMPARE(m.storageStatus().kind, ClipboardStorageStatus::Kind::memoryOnly);
    QCOMPARE(m.storageNotice(),
        u"O histórico não está sendo salvo: fica só na memória e some quando o Orvi fecha; o que já estava "
        u"salvo no disco fica lá, intocado. A chave guardada "
        u"no "
        u"chaveiro está num formato inesperado; \"Apagar tudo e a chave…\", em Ajustes do Clipboard, cria "
        u"uma "
        u"nova."_s);
    f.copy(u"efêmero"_s);
    QCOMPARE(m.items().size(), 1);
    // Memory-only items do not survive a switch off and on, and the folder is never created.
    m.deactivate();
    m.activate();
    QVERIFY(m.items().isEmpty());
    QVERIFY(!QFileInfo::exists(f.folder()));
}

void tst_ClipboardModel::copiesWhileTheKeyringWaitsJoinTheHistory()
{
    Fixture f;
    // Two items on disk: "antigo" a minute old and "velho" two minutes old.
    f.plantHistory(
        {textItem(1, u"antigo"_s, start.addSecs(-60)), textItem(2, u"velho"_s, start.addSecs(-120))});
    f.keyringWaits = true;
    ClipboardModel &m = f.make();
    m.activate();
    QVERIFY(m.isActive());
    QVERIFY(m.waitingForKeyring());
    QCOMPARE(m.storageLabel(), u"na memória, esperando o chaveiro"_s);
    QCOMPARE(m.storageNotice(),
        u"Esperando o chaveiro… O Orvi pediu ao chaveiro do sistema a chave que cifra o histórico (ele pode "
        u"estar pedindo sua senha numa janela). Até a resposta, o que você copia fica só na memória."_s);

    // The history works meanwhile, in memory only: nothing reaches the disk.
    f.copy(u"novo"_s);
    f.copy(u"velho"_s);
    // Only the two new copies show, because the disk history has not been opened yet.
    QCOMPARE(itemTexts(m), (QStringList {u"velho"_s, u"novo"_s}));
    QCOMPARE(m.footerText(), u"2 itens, 0 fixados, na memória até o chaveiro responder"_s);
    f.queue.advance(30);
    // Thirty seconds later the file on disk still holds only what was planted.
    QCOMPARE(f.savedTexts(), (QStringList {u"antigo"_s, u"velho"_s}));

    // The key comes: the history on disk opens and what was copied goes on top of it, once.
    f.keyringAnswers();
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    QVERIFY(!m.waitingForKeyring());
    QCOMPARE(m.storageNotice(), QString());
    // After the merge, the in-memory copies stay on top. The disk's "velho" joins its newer copy,
    // whose count becomes 2, so it appears once.
    QCOMPARE(itemTexts(m), (QStringList {u"velho"_s, u"novo"_s, u"antigo"_s}));
    QCOMPARE(m.items().at(0).copyCount, 2);
    f.queue.advance(ClipboardModel::saveDelay);
    QCOMPARE(f.savedTexts(), (QStringList {u"velho"_s, u"novo"_s, u"antigo"_s}));
    // The bound is no longer armed.
    f.queue.advance(ClipboardModel::keyringWait);
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::encrypted());
    QVERIFY(!f.keyringAbandoned);
}

void tst_ClipboardModel::keyringGivenUpKeepsCopiesInMemory_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("remedy");
    const QString unlock
        = u"Para salvar, o Orvi precisa de um chaveiro desbloqueado (Secret Service, como o GNOME "
          u"Keyring ou o KWallet); com ele aberto, abra o Orvi de novo."_s;
    QTest::newRow("no answer within the bound")
        << false << u"SÓ na memória (o chaveiro não respondeu em 60 s)"_s << unlock;
    QTest::newRow("refusal") << true << u"SÓ na memória (o chaveiro está bloqueado ou recusou o acesso)"_s
                             << unlock;
}

void tst_ClipboardModel::keyringGivenUpKeepsCopiesInMemory()
{
    QFETCH(bool, answers);
    QFETCH(QString, label);
    QFETCH(QString, remedy);
    Fixture f;
    f.plantHistory({textItem(1, u"antigo"_s, start.addSecs(-60))});
    // The file's bytes and the folder's entries are taken before the model starts, so the end of
    // the test can show nothing on disk changed.
    const QByteArray onDisk = readAll(f.folder() + u"/history.enc"_s);
    QVERIFY(!onDisk.isEmpty());
    const QStringList entries = QDir(f.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    f.keyringWaits = true;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"copiado na espera"_s);
    // One second short of the bound, the model is still waiting.
    f.queue.advance(ClipboardModel::keyringWait - 1);
    QVERIFY(m.waitingForKeyring());

    // Either the keyring refuses, or the last second passes; only the timeout leaves the request
    // abandoned.
    if (answers)
        f.keyringAnswers(ClipboardKeyError::keychain(KeychainStatus::interactionNotAllowed));
    else
        f.queue.advance(1);
    QCOMPARE(m.storageLabel(), label);
    QCOMPARE(m.storageNotice(),
        u"O histórico não está sendo salvo: fica só na memória e some quando o Orvi fecha; o que já estava salvo no disco fica lá, intocado. "_s
            + remedy);
    QCOMPARE(f.keyringAbandoned, !answers);
    // Neither ending leaves an answer pending.
    QVERIFY(!f.keyringAnswer);
    // What was copied stays, and so does the file on disk, untouched.
    QCOMPARE(itemTexts(m), QStringList {u"copiado na espera"_s});
    f.copy(u"depois"_s);
    f.queue.advance(60);
    // New copies keep joining in memory. The planted "antigo" never appears, because the disk
    // history was never opened.
    QCOMPARE(itemTexts(m), (QStringList {u"depois"_s, u"copiado na espera"_s}));
    QCOMPARE(readAll(f.folder() + u"/history.enc"_s), onDisk);
    QCOMPARE(QDir(f.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
}

void tst_ClipboardModel::switchOffWhileTheKeyringWaits()
{
    Fixture f;
    f.keyringWaits = true;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"efêmero"_s);
    // Switching off drops the pending keyring request together with the in-memory copy.
    m.deactivate();
    QVERIFY(f.keyringAbandoned);
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::inactive());
    QVERIFY(m.items().isEmpty());
    // The bound later passes without effect, and the folder was never created.
    f.queue.advance(ClipboardModel::keyringWait);
    QCOMPARE(m.storageStatus(), ClipboardStorageStatus::inactive());
    QVERIFY(!QFileInfo::exists(f.folder()));
}

void tst_ClipboardModel::imagesCopiedWhileTheKeyringWaitsAreKept_data()
{
    QTest::addColumn<KeyringEnd>("end");
    QTest::newRow("the key comes") << KeyringEnd::gives;
    QTest::newRow("the keyring refuses") << KeyringEnd::refuses;
    QTest::newRow("the keyring never answers") << KeyringEnd::neverAnswers;
}

void tst_ClipboardModel::imagesCopiedWhileTheKeyringWaitsAreKept()
{
    QFETCH(KeyringEnd, end);
    Fixture f;
    f.keyringWaits = true;
    ClipboardModel &m = f.make();
    m.activate();
    const QByteArray picture = png(Qt::darkGreen);
    // The PNG is read, prepared on the images worker, and joins the history only after runNext and
    // the next main-queue turn.
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::png, picture}});
    f.queue.runPending();
    QVERIFY(f.images.runNext());
    f.queue.runPending();
    QCOMPARE(m.items().size(), 1);
    const ClipboardItem item = m.items().constFirst();
    QVERIFY(item.content.asImage());
    QCOMPARE(QImage::fromData(*m.thumbnailBytes(item)).size(), QSize(40, 30));
    QVERIFY(m.ignoredCounts().isEmpty());
    // Nothing reaches the blobs folder while the key is awaited.
    QVERIFY(f.diskStore().listBlobNames().isEmpty());

    switch (end) {
    case KeyringEnd::gives:
        f.keyringAnswers();
        break;
    case KeyringEnd::refuses:
        f.keyringAnswers(ClipboardKeyError::keychain(KeychainStatus::interactionNotAllowed));
        break;
    case KeyringEnd::neverAnswers:
        f.queue.advance(ClipboardModel::keyringWait);
        break;
    }
    // After the key comes, the save delay gives the model a turn to write the history and the
    // image.
    f.queue.advance(ClipboardModel::saveDelay);
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(m.items().constFirst().id, item.id);
    // The stored file name was set at capture, before any store existed, and it is the name used
    // on disk once the key comes.
    const QString stored = *item.content.asImage()->storedFileName;
    if (end == KeyringEnd::gives) {
        // On disk, sealed: the picture's bytes are nowhere in the file.
        QCOMPARE(f.diskStore().readBlob(stored), picture);
        const QByteArray file = readAll(f.diskStore().blobsDirectory() + u'/' + stored);
        QVERIFY(file.startsWith("ORV1"));
        // A 64-byte slice from the picture's body is nowhere in the sealed file.
        QVERIFY(!file.contains(picture.mid(8, 64)));
        const ClipboardStoreLoad load = f.diskStore().loadHistory();
        QVERIFY(load.snapshot);
        QCOMPARE(load.snapshot->items.size(), 1);
        QCOMPARE(load.snapshot->items.constFirst().content, item.content);
    } else {
        // After a refusal or a timeout the image stays in memory only.
        QVERIFY(f.diskStore().listBlobNames().isEmpty());
    }
    // Shown and copied back either way.
    QCOMPARE(QImage::fromData(*m.thumbnailBytes(m.items().constFirst())).size(), QSize(40, 30));
    QVERIFY(m.copyBack(m.items().constFirst()));
    QCOMPARE(f.pasteboard.data(PasteboardTypes::png), picture);
}

void tst_ClipboardModel::imagesHeldInMemoryAreBounded()
{
    Fixture f;
    f.keyMissing = true;
    ClipboardModel &m = f.make();
    m.activate();
    QCOMPARE(m.storageStatus().kind, ClipboardStorageStatus::Kind::memoryOnly);
    // Each copy runs the pasteboard read, the worker's preparation, and the main-queue turn that
    // adds the item.
    const auto copyImage = [&f](int n) {
        f.pasteboard.copyFromOtherApplication(
            {{PasteboardTypes::png, png(QColor::fromRgb(n, 0, 0), 9'500'000)}});
        f.queue.runPending();
        QVERIFY(f.images.runNext());
        f.queue.runPending();
    };
    // Eleven of 9.5 MB: the oldest leaves the history, as entries past its limit do.
    for (int n = 1; n <= 11; ++n)
        copyImage(n);
    // Ten pictures of 9.5 MB stay, and the first one is gone, so the oldest kept is the second
    // copy, coloured (2,0,0).
    QCOMPARE(m.items().size(), 10);
    QCOMPARE(m.capturedCount(), 11);
    QCOMPARE(QImage::fromData(*m.thumbnailBytes(m.items().constLast())).pixelColor(0, 0),
        QColor::fromRgb(2, 0, 0));
    QVERIFY(m.ignoredCounts().isEmpty());
    // Ten pinned fill the memory: a new one is refused, and the tab says so.
    const QList<ClipboardItem> held = m.items();
    for (const ClipboardItem &item : held)
        m.togglePin(item.id);
    // Ten pinned pictures hold 95 MB, and a twelfth would bring the total to 104.5 MB, over the
    // 100 MB named in the banner. It is refused and counted.
    copyImage(12);
    QCOMPARE(m.items().size(), 10);
    QCOMPARE(m.pinnedCount(), 10);
    QCOMPARE(m.ignoredCounts().value(u"imagem sem espaço na memória"_s), 1);
    QCOMPARE(m.banner(),
        u"Imagem não guardada: imagens fixadas ocupam os 100 MB de memória reservados até o histórico poder ser salvo."_s);
    // A text still joins.
    f.copy(u"texto"_s);
    QCOMPARE(m.items().size(), 11);
}

void tst_ClipboardModel::plainTextPasteKeepsMarkersAndWaitsForModifiers()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    const RunningApplication editor {7, u"Editor"_s, u"editor"_s};
    f.workspace.setFrontApplication(editor);
    // pasteTarget matches the front application, so the simulated paste is allowed to go ahead.
    m.pasteTarget = [&] { return std::optional(editor); };
    int collapses = 0;
    m.requestCollapse = [&] { ++collapses; };
    const QString concealed = PasteboardMarkers::rawValue(PasteboardMarker::concealed);
    // CR LF and a lone CR both become LF. The entry list checked below shows the HTML entry
    // dropped and the concealed marker kept.
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, "linha 1\r\nlinha 2\rfim"},
        {u"text/html"_s, "<b>x</b>"}, {concealed, {}}});
    // Modifier keys still held down hold back the simulated paste.
    f.keys.setModifiersHeld(true);
    m.pastePlainTextFromCurrentPasteboard();
    f.queue.runPending();
    QCOMPARE(collapses, 1);
    QCOMPARE(f.pasteboard.entries(),
        (QList<PasteboardEntry> {{PasteboardTypes::plainText, "linha 1\nlinha 2\nfim"}, {concealed, {}}}));
    // Three quarters of a second with modifiers held, and still no paste.
    f.queue.advance(0.25 + 0.5);
    QCOMPARE(f.keys.pastes(), 0);
    f.keys.setModifiersHeld(false);
    // Once the modifiers are released, the paste follows within 0.05 s.
    f.queue.advance(0.05);
    QCOMPARE(f.keys.pastes(), 1);
    f.queue.runPending();
    // The model's own plain-text write is not recorded as a copy.
    QVERIFY(m.items().isEmpty());
    QVERIFY(m.ignoredCounts().isEmpty());
}

void tst_ClipboardModel::pasteGoesOnlyToTheTarget()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"colar isto"_s);
    m.pasteTarget = [] { return std::optional(RunningApplication {7, u"Editor"_s, u"editor"_s}); };
    int opened = 0;
    m.requestOpenTab = [&] { ++opened; };
    // The front application is not the paste target, so no key is synthesised. The model copies
    // the text, opens its tab and asks the user to paste.
    f.workspace.setFrontApplication(RunningApplication {9, u"Outro"_s, u"outro"_s});
    m.use(m.items().constFirst(), true);
    f.queue.advance(PastePlan::simulatePasteDelay);
    QCOMPARE(f.keys.pastes(), 0);
    QCOMPARE(opened, 1);
    QCOMPARE(m.banner(), u"Copiei como texto simples. Aperte Ctrl+V para colar."_s);
    QCOMPARE(f.pasteboard.text(), u"colar isto"_s);
}

void tst_ClipboardModel::pasteWithoutTrustOnlyCopies()
{
    Fixture f;
    // Without trust, even with the target in front, the model only copies and asks for Ctrl+V.
    f.permissions.trusted = false;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"colar isto"_s);
    const RunningApplication editor {7, u"Editor"_s, u"editor"_s};
    f.workspace.setFrontApplication(editor);
    m.pasteTarget = [&] { return std::optional(editor); };
    int opened = 0;
    m.requestOpenTab = [&] { ++opened; };
    m.use(m.items().constFirst(), true);
    QCOMPARE(opened, 1);
    QCOMPARE(m.banner(), u"Copiei como texto simples. Aperte Ctrl+V para colar."_s);
    f.queue.advance(PastePlan::simulatePasteDelay + 1);
    QCOMPARE(f.keys.pastes(), 0);
    QCOMPARE(f.pasteboard.text(), u"colar isto"_s);
}

void tst_ClipboardModel::plainTextPasteReadsUnderTheItemLimit_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<bool>("pasted");
    // What the clipboard holds afterwards: the text with each CR LF made LF, or the copy unchanged.
    QTest::addColumn<qsizetype>("after");
    // Each "ação\r\n" is 8 bytes in UTF-8. At 1,000,000 bytes that is 125,000 lines, and making
    // each CR LF an LF removes 125,000 bytes, leaving 875,000. One byte over the limit, nothing is
    // written, so the clipboard still holds all 1,000,001.
    QTest::newRow("at the item limit") << qsizetype(1'000'000) << true << qsizetype(875'000);
    QTest::newRow("one byte over the item limit") << qsizetype(1'000'001) << false << qsizetype(1'000'001);
}

void tst_ClipboardModel::plainTextPasteReadsUnderTheItemLimit()
{
    QFETCH(qsizetype, bytes);
    QFETCH(bool, pasted);
    QFETCH(qsizetype, after);
    Fixture f;
    f.defaults.setInteger(ClipboardKeys::itemLimitMB, 1);
    ClipboardModel &m = f.make();
    m.activate();
    const RunningApplication editor {7, u"Editor"_s, u"editor"_s};
    f.workspace.setFrontApplication(editor);
    m.pasteTarget = [&] { return std::optional(editor); };
    int collapses = 0;
    int opened = 0;
    m.requestCollapse = [&] { ++collapses; };
    m.requestOpenTab = [&] { ++opened; };
    // Repeating bytes/8+1 times and then truncating gives exactly the requested number of bytes.
    QByteArray text = QByteArray("ação\r\n").repeated(bytes / 8 + 1);
    text.truncate(bytes);
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, text}});
    // The change count before the paste, used later to tell whether the model wrote anything.
    const qint64 before = f.pasteboard.changeCount();
    f.pasteboard.holdsReads = true;
    m.pastePlainTextFromCurrentPasteboard();
    f.queue.runPending();
    // Nothing happens before the read answers.
    QCOMPARE(collapses, 0);
    QVERIFY(f.pasteboard.runHeldRead());
    f.queue.runPending();
    QCOMPARE(collapses, 1);
    // Over the limit the model writes nothing, opens its tab and shows the banner. At the limit it
    // writes once and pastes after the delay.
    QCOMPARE(opened, pasted ? 0 : 1);
    QCOMPARE(f.pasteboard.changeCount(), pasted ? before + 1 : before);
    QCOMPARE(f.pasteboard.data(PasteboardTypes::plainText)->size(), after);
    QCOMPARE(m.banner(),
        pasted ? QString()
               : u"O texto do clipboard passa de 1 MB, o limite por item dos Ajustes do Clipboard: não foi "
                 u"colado."_s);
    f.queue.advance(PastePlan::simulatePasteDelay);
    QCOMPARE(f.keys.pastes(), pasted ? 1 : 0);
}

void tst_ClipboardModel::diagnosticLine_data()
{
    QTest::addColumn<bool>("keysWork");
    QTest::addColumn<bool>("pasteOnClick");
    QTest::addColumn<QString>("line");
    // The shared head reflects the three copies the test makes: one text, one link, and a tab
    // character counted as unsupported content.
    const QString head
        = u"gravando; monitor: ativo; itens: 2 (fixados 0; link 1, texto 1); retenção=7 dias "
          u"(padrão, nunca escolhido), purgados=0 nesta sessão; limite por item: 10 MB; apps ignorados: 1; "
          u"armazenamento: cifrado (AES-GCM) no disco; gravados nesta sessão: 2; ignorados "
          u"nesta sessão: sem conteúdo suportado 1; "_s;
    QTest::newRow("XTest") << true << false
                           << head + u"colar ao clicar: não; Ctrl+V pelo XTest: disponível"_s;
    QTest::newRow("no XTest, paste on click")
        << false << true << head + u"colar ao clicar: sim; Ctrl+V pelo XTest: indisponível"_s;
}

void tst_ClipboardModel::diagnosticLine()
{
    QFETCH(bool, keysWork);
    QFETCH(bool, pasteOnClick);
    QFETCH(QString, line);
    Fixture f;
    // setWorks decides whether the summary reports XTest Ctrl+V as available.
    f.keys.setWorks(keysWork);
    f.defaults.setStringArray(ClipboardKeys::ignoredApps, {u"org.keepassxc.keepassxc"_s});
    ClipboardModel &m = f.make();
    m.setPasteOnClick(pasteOnClick);
    m.activate();
    f.copy(u"nota"_s);
    f.copy(u"https://exemplo.com.br"_s);
    f.copy(u"\t"_s);
    QCOMPARE(m.diagnosticSummary(), line);
}

void tst_ClipboardModel::imageIsPreparedOffTheMainThread()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::png, png}});
    f.queue.runPending();
    // Three seconds later the picture is still waiting on the worker queue; nothing has been added
    // on the main thread.
    f.queue.advance(3);
    QVERIFY(m.items().isEmpty());
    QCOMPARE(f.images.pendingCount(), 1);
    QVERIFY(f.images.runNext());
    f.queue.runPending();
    QCOMPARE(m.items().size(), 1);
    const ImageDescriptor image = *m.items().constFirst().content.asImage();
    QCOMPARE(image.pixelWidth, 40);
    QCOMPARE(image.pixelHeight, 30);
    // byteCount is the PNG's size, and both the picture and its thumbnail are stored as blobs.
    QCOMPARE(image.byteCount, png.size());
    QCOMPARE(f.diskStore().readBlob(*image.storedFileName), png);
    QCOMPARE(QImage::fromData(*f.diskStore().readBlob(*image.thumbnailFileName)).size(), QSize(40, 30));
    // Dated when it was copied, not when it was ready.
    QCOMPARE(m.items().constFirst().createdAt, start);

    // An answer that comes after the store was closed is dropped.
    picture.fill(Qt::darkRed);
    QByteArray second;
    QBuffer secondBuffer(&second);
    secondBuffer.open(QIODevice::WriteOnly);
    picture.save(&secondBuffer, "PNG");
    f.pasteboard.copyFromOtherApplication({{PasteboardTypes::png, second}});
    f.queue.runPending();
    // The store is closed and reopened before the worker answers. That answer is dropped, which
    // leaves one item, one capture, and the first picture's two blobs.
    m.deactivate();
    m.activate();
    QVERIFY(f.images.runNext());
    f.queue.runPending();
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(m.capturedCount(), 1);
    QCOMPARE(f.diskStore().listBlobNames().size(), 2);
}

void tst_ClipboardModel::thumbnailsInMemoryAreBounded()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // 151 different pictures, one more than the cache holds.
    for (int i = 0; i < 151; ++i) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(i, 255 - i, 7));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        f.pasteboard.copyFromOtherApplication({{PasteboardTypes::png, png}});
        f.queue.runPending();
        QVERIFY(f.images.runNext());
        f.queue.runPending();
        // After 150 pictures the cache holds 150, so the 151st finds it full.
        if (i == 149)
            QCOMPARE(m.cachedThumbnailCount(), 150);
    }
    QCOMPARE(m.items().size(), 151);
    // Full, it starts again with the newest.
    QCOMPARE(m.cachedThumbnailCount(), 1);
}

void tst_ClipboardModel::copyBackFlashesAndMovesUp()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copy(u"a"_s);
    f.copy(u"b"_s);
    const ClipboardItem a = m.items().constLast();
    // Copying the older "a" back moves it to the top and starts its flash.
    QVERIFY(m.copyBack(a));
    QCOMPARE(m.items().constFirst().id, a.id);
    QVERIFY(m.isFlashingCopied(a.id));
    f.queue.advance(0.6);
    // 0.6 s later "b" is copied back. At 1.2 s "a" no longer flashes, while "b", 0.6 s into its
    // flash, does. At 1.6 s "b" has stopped, so a flash lasts more than 0.6 s and at most 1.0 s.
    QVERIFY(m.copyBack(m.items().constLast()));
    f.queue.advance(0.6);
    QVERIFY(!m.isFlashingCopied(a.id));
    QVERIFY(m.isFlashingCopied(m.items().constFirst().id));
    f.queue.advance(0.4);
    QVERIFY(!m.isFlashingCopied(m.items().constFirst().id));
}

void tst_ClipboardModel::copiedVideoGetsItsStillAndDetails()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    const QString notes = f.file(u"notas.txt"_s, 10);
    const QString video = f.file(u"Gravação da tela.mov"_s, 3000);
    // Of the two files, only the video is sent to the frame reader.
    f.copyFiles({notes, video});
    QCOMPARE(f.frames.requested, QStringList {video});
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(QColor(0x20, 0x60, 0xC0));
    // The answer gives 65 seconds and a 640 by 360 frame; the still that is kept is 320 by 180.
    f.frames.answer({65.0, frame});

    const std::optional<ClipboardVideoInfo> info = m.items().constFirst().videoInfo;
    QVERIFY(info);
    QCOMPARE(info->fileName, u"Gravação da tela.mov"_s);
    QCOMPARE(info->byteCount, std::optional<qint64>(3000));
    QCOMPARE(info->durationSeconds, std::optional<double>(65.0));
    QVERIFY(info->thumbnailFileName);
    QVERIFY2(QRegularExpression(u"^[0-9a-f]{16}\\.vthumb$"_s).match(*info->thumbnailFileName).hasMatch(),
        qPrintable(*info->thumbnailFileName));
    // The row shows the still at once; the sealed blob and the saved history carry it too.
    QCOMPARE(m.rows()->data(m.rows()->index(0), ClipboardRowsModel::ThumbnailRole).value<QImage>().size(),
        QSize(320, 180));
    const std::optional<QByteArray> blob = f.diskStore().readBlob(*info->thumbnailFileName);
    QVERIFY(blob);
    QCOMPARE(QImage::fromData(*blob).size(), QSize(320, 180));
    // A second later the saved history carries the same video details.
    f.queue.advance(1.0);
    const ClipboardStoreLoad load = f.diskStore().loadHistory();
    QVERIFY(load.snapshot);
    QCOMPARE(load.snapshot->items.constFirst().videoInfo, info);
}

void tst_ClipboardModel::videoAboveTheLimitKeepsOnlyItsSize()
{
    Fixture f;
    f.defaults.setInteger(ClipboardKeys::videoLimitGB, 1);
    ClipboardModel &m = f.make();
    m.activate();
    // A sparse file one byte over 1 GiB.
    const QString video = f.file(u"longo.mp4"_s, 1'073'741'825);
    f.copyFiles({video});
    // Over the limit nothing is asked of the frame reader, and only the name and size are kept.
    QCOMPARE(f.frames.requested, QStringList());
    QCOMPARE(m.items().constFirst().videoInfo,
        (ClipboardVideoInfo {u"longo.mp4"_s, 1'073'741'825, std::nullopt, std::nullopt}));
}

void tst_ClipboardModel::videoAnswerAfterSwitchOffChangesNothing()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    f.copyFiles({f.file(u"clip.webm"_s, 100)});
    QCOMPARE(f.frames.pendingCount(), 1);
    m.deactivate();
    QImage frame(64, 36, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // The frame answer arrives while the model is off and is ignored: after switching back on, the
    // item has no video details.
    f.frames.answer({1.0, frame});
    m.activate();
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(m.items().constFirst().videoInfo, std::optional<ClipboardVideoInfo>());
}

void tst_ClipboardModel::filesWithoutAnExistingVideoAreNotRead()
{
    Fixture f;
    ClipboardModel &m = f.make();
    m.activate();
    // The .mov path does not exist and the text file is not a video, so no frame is requested.
    f.copyFiles({f.file(u"leia.txt"_s, 5), f.dir.path() + u"/apagado.mov"_s});
    QCOMPARE(m.items().size(), 1);
    QCOMPARE(f.frames.requested, QStringList());
    QCOMPARE(m.items().constFirst().videoInfo, std::optional<ClipboardVideoInfo>());
}

void tst_ClipboardModel::deferredModuleOpensTheHistoryAfterItsDelay_data()
{
    QTest::addColumn<QList<bool>>("switches");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("texts");
    // Each row lists the setActive calls made before the delay ends; the last call decides whether
    // the history opens.
    QTest::newRow("on") << QList<bool> {true} << true << QStringList {u"de ontem"_s};
    QTest::newRow("on, then off before the turn") << QList<bool> {true, false} << false << QStringList();
    QTest::newRow("off, then on before the turn")
        << QList<bool> {false, true} << true << QStringList {u"de ontem"_s};
}

void tst_ClipboardModel::deferredModuleOpensTheHistoryAfterItsDelay()
{
    QFETCH(QList<bool>, switches);
    QFETCH(bool, active);
    QFETCH(QStringList, texts);
    Fixture f;
    f.plantHistory({textItem(1, u"de ontem"_s, start.addDays(-1))});
    ClipboardModel &m = f.make();
    ClipboardModule module(m);
    // The first activation waits 0.3 s on the queue before it runs.
    module.deferFirstActivation(f.queue, 0.3);
    for (const bool on : switches)
        module.setActive(on);
    // Nothing is read from the keyring or the disk during the switches themselves, nor before the delay.
    f.queue.advance(0.29);
    // storage still being null shows that the keyring opener has not been called.
    QVERIFY(!f.storage);
    QVERIFY(!m.isActive());
    // At exactly 0.3 s the deferred step runs with the last requested state.
    f.queue.advance(0.01);
    QCOMPARE(m.isActive(), active);
    QCOMPARE(bool(f.storage), active);
    QStringList shown;
    for (const ClipboardItem &item : m.items())
        shown.append(*item.content.asText());
    QCOMPARE(shown, texts);
    // Later switches take effect at once.
    module.setActive(!active);
    QCOMPARE(m.isActive(), !active);
}

void tst_ClipboardModel::deferredModuleGoneBeforeItsDelayOpensNothing()
{
    Fixture f;
    ClipboardModel &m = f.make();
    {
        ClipboardModule module(m);
        module.deferFirstActivation(f.queue, 0.3);
        module.setActive(true);
    }
    f.queue.advance(0.3);
    QVERIFY(!m.isActive());
    QVERIFY(!f.storage);
}

// No GUI application is needed, because the model is tested without a view.
QTEST_GUILESS_MAIN(tst_ClipboardModel)
#include "tst_ClipboardModel.moc"
