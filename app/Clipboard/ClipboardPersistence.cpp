/*
 * Keeps the clipboard history in encrypted disk storage once the keyring answers, and in memory
 * until then or when storage can't be used. openStore starts the request and bounds the wait with
 * a main-queue timer. storageOpened loads the disk history, merges what was copied meanwhile and
 * sends held image blobs to the store. Without a store, image blobs wait in m_heldBlobs. Saves are
 * debounced on the main queue, run on the io queue and report back via a post, and storageStatus
 * lets a save error override the disk status.
 */
#include "app/Clipboard/ClipboardPersistence.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/PasteboardReader.hpp"
#include "platform/Clock.hpp"
#include "platform/Keychain.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Picks the remedy text appended to the memory-only notice for each kind of key error.
QString keyRemedy(const ClipboardKeyError &error)
{
    switch (error.kind) {
    case ClipboardKeyError::Kind::keychain:
        return u"Para salvar, o Orvi precisa de um chaveiro desbloqueado (Secret Service, como o GNOME "
               u"Keyring ou o KWallet); com ele aberto, abra o Orvi de novo."_s;
    case ClipboardKeyError::Kind::randomFailed:
        return u"O sistema não gerou a chave de cifra; abra o Orvi de novo."_s;
    case ClipboardKeyError::Kind::badKeyData:
        return u"A chave guardada no chaveiro está num formato inesperado; \"Apagar tudo e a chave…\", em "
               u"Ajustes do Clipboard, cria uma nova."_s;
    }
    return {};
}
} // namespace

ClipboardPersistence::ClipboardPersistence(ClipboardModel &model)
    : m_model(model)
    , m_s(model.m_s)
    , m_history(model.m_history)
    , m_active(model.m_active)
{
}

ClipboardPersistence::~ClipboardPersistence()
{
    // Cancels the pending delayed save and the keyring wait. A save already on the io queue still
    // runs, but its report is dropped by the QPointer check.
    m_saveWork.cancel();
    stopWaiting();
}

// Held blobs are discarded too, so images copied without a store are lost from here on.
void ClipboardPersistence::drop()
{
    stopWaiting();
    m_thumbCache.clear();
    m_heldBlobs.clear();
    m_heldBytes = 0;
    m_store.reset();
    ++m_storeGeneration;
    m_saveError.reset();
    setStorage(ClipboardStorageStatus::inactive());
}

ClipboardStorageStatus ClipboardPersistence::storageStatus() const
{
    // A failed save outranks the disk status only while the module is active.
    if (m_saveError && m_active)
        return ClipboardStorageStatus::saveFailed(*m_saveError);
    return m_diskStatus;
}

QString ClipboardPersistence::storageNotice() const
{
    if (!m_active)
        return {};
    switch (storageStatus().kind) {
    case ClipboardStorageStatus::Kind::memoryOnly:
        return u"O histórico não está sendo salvo: fica só na memória e some quando o Orvi fecha; o que já "
               u"estava "
               u"salvo no disco fica lá, intocado. "_s
            + m_memoryOnlyRemedy;
    case ClipboardStorageStatus::Kind::saveFailed:
        return u"O histórico não está sendo salvo: a última gravação no disco falhou. Veja se há espaço "
               u"livre e permissão de escrita na pasta do histórico."_s;
    case ClipboardStorageStatus::Kind::waitingForKeyring:
        return u"Esperando o chaveiro… O Orvi pediu ao chaveiro do sistema a chave que cifra o histórico "
               u"(ele pode estar pedindo sua senha numa janela). Até a resposta, o que você copia fica só "
               u"na memória."_s;
    case ClipboardStorageStatus::Kind::recoveredFromUnreadable:
    case ClipboardStorageStatus::Kind::inactive:
    case ClipboardStorageStatus::Kind::encrypted:
        break;
    }
    return {};
}

void ClipboardPersistence::setStorage(const ClipboardStorageStatus &status)
{
    m_diskStatus = status;
    Q_EMIT m_model.storageStatusChanged();
}

void ClipboardPersistence::openStore()
{
    stopWaiting();
    ++m_storeGeneration;
    m_sweepAllowed = true;
    m_saveError.reset();
    setStorage(ClipboardStorageStatus::waitingForKeyring());
    // With no way to open storage, the result is handled as a bad-key error and the history stays
    // in memory.
    if (!m_s.openStorage)
        return storageOpened(std::unexpected(ClipboardKeyError::badKeyData()));
    // The answer may come before openStorage returns: only a wait still going is bounded.
    Subscription opening
        = m_s.openStorage([this](const ClipboardStorageOpening &opened) { storageOpened(opened); });
    // The answer may already have arrived synchronously, and storageOpened then moved the status
    // on. Returning here drops the subscription and never starts the timer.
    if (m_diskStatus.kind != ClipboardStorageStatus::Kind::waitingForKeyring)
        return;
    m_opening = std::move(opening);
    m_model.applyPolicy();
    m_model.publishItems();
    // The timer runs only while the subscription is kept; stopWaiting cancels both together.
    m_keyringWait = m_s.mainQueue.after(ClipboardModel::keyringWait, [self = QPointer(this)] {
        if (self)
            self->keyringDidNotAnswer();
    });
}

void ClipboardPersistence::stopWaiting()
{
    m_keyringWait.cancel();
    m_opening.reset();
}

// A timeout is reported as an unavailable keychain. Example: keyringWait of 10 yields the reason
// "...em 10 s".
void ClipboardPersistence::keyringDidNotAnswer()
{
    stopWaiting();
    const QString reason
        = u"o chaveiro não respondeu em "_s + QString::number(ClipboardModel::keyringWait) + u" s"_s;
    m_memoryOnlyRemedy = keyRemedy(ClipboardKeyError::keychain(KeychainStatus::notAvailable));
    setStorage(ClipboardStorageStatus::memoryOnly(reason));
    m_model.log(u"sem chave: "_s + reason);
}

// What was copied while the key was awaited is kept, whatever the answer: on top of the history
// read from the disk when there is one, else in memory only.
void ClipboardPersistence::storageOpened(const ClipboardStorageOpening &opened)
{
    stopWaiting();
    if (!opened) {
        m_memoryOnlyRemedy = keyRemedy(opened.error());
        setStorage(ClipboardStorageStatus::memoryOnly(opened.error().summary()));
        m_model.log(u"sem chave: "_s + opened.error().summary());
        return;
    }
    std::shared_ptr<ClipboardStorage> store = *opened;
    ClipboardStoreLoad load;
    bool setAside = false;
    // Runs synchronously on the io queue, so the main thread waits for the load.
    // hasSetAsideHistory is asked last, after any quarantine.
    m_s.io.sync([&] {
        store->removeTemporaryFiles();
        load = store->loadHistory();
        if (load.kind == ClipboardStoreLoad::Kind::unreadable)
            store->quarantineUnreadableHistory();
        setAside = store->hasSetAsideHistory();
    });
    // Blobs of a set-aside history may still be wanted: they are never swept while it is there.
    m_sweepAllowed = !setAside;
    // Taken before the history is replaced, so entries copied while waiting can be merged back.
    const QList<ClipboardItem> copiedMeanwhile = m_history.items();
    switch (load.kind) {
    case ClipboardStoreLoad::Kind::loaded:
        m_store = store;
        m_history = load.snapshot->makeHistory();
        // The disk history becomes the base, and takeNewer adds the entries copied meanwhile on
        // top.
        m_history.takeNewer(copiedMeanwhile);
        setStorage(ClipboardStorageStatus::encrypted());
        break;
    case ClipboardStoreLoad::Kind::empty:
        m_store = store;
        setStorage(ClipboardStorageStatus::encrypted());
        break;
    // The store stays usable and the in-memory history is kept; the unreadable file was
    // quarantined above.
    case ClipboardStoreLoad::Kind::unreadable:
        m_store = store;
        setStorage(ClipboardStorageStatus::recovered(load.reason));
        m_model.log(u"arquivo do histórico ilegível: "_s + load.reason);
        break;
    case ClipboardStoreLoad::Kind::readFailed:
    case ClipboardStoreLoad::Kind::newerVersion:
        // The file may be fine later or for a newer Orvi: run in memory and leave the disk alone.
        m_store.reset();
        m_memoryOnlyRemedy = load.kind == ClipboardStoreLoad::Kind::newerVersion
            ? u"O arquivo do histórico foi gravado por um Orvi mais novo: atualize o Orvi para usá-lo."_s
            : u"O arquivo do histórico existe, mas não pôde ser lido: veja as permissões da pasta do "
              u"histórico e abra o Orvi de novo."_s;
        setStorage(ClipboardStorageStatus::memoryOnly(load.reason));
        m_model.log(u"histórico só na memória: "_s + load.reason);
        break;
    }
    if (m_store) {
        // The images copied meanwhile reach the disk before the history that names them.
        const QSet<QString> referenced = m_history.referencedBlobNames();
        QList<std::pair<QString, QByteArray>> held;
        for (auto it = m_heldBlobs.cbegin(); it != m_heldBlobs.cend(); ++it)
            if (referenced.contains(it.key()))
                held.append({it.key(), it.value()});
        m_heldBlobs.clear();
        m_heldBytes = 0;
        keepBlobs(held);
    }
    m_model.applyPolicy();
    m_model.purgeNow();
    m_model.publishItems();
    // A save is scheduled only if entries were copied while waiting, since a plain load changed
    // nothing.
    if (m_store && !copiedMeanwhile.isEmpty())
        scheduleSave(false);
}

void ClipboardPersistence::keepBlobs(const QList<std::pair<QString, QByteArray>> &blobs)
{
    // With no store, a blob is held in memory; the first bytes for a name win, and its size counts
    // toward m_heldBytes.
    if (!m_store) {
        for (const auto &[name, bytes] : blobs)
            if (!m_heldBlobs.contains(name)) {
                m_heldBlobs.insert(name, bytes);
                m_heldBytes += bytes.size();
            }
        return;
    }
    // The worker skips names already on disk, and the write's result is ignored.
    m_s.io.async([store = m_store, blobs] {
        for (const auto &[name, bytes] : blobs)
            if (!store->hasBlob(name))
                (void)store->writeBlob(bytes, name);
    });
}

std::optional<QByteArray> ClipboardPersistence::readBlob(const QString &name)
{
    // Held bytes are checked first, then the disk is read synchronously on the io queue.
    if (const auto held = m_heldBlobs.constFind(name); held != m_heldBlobs.cend())
        return *held;
    if (!m_store)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    m_s.io.sync([&] { bytes = m_store->readBlob(name); });
    return bytes;
}

// Drops held blobs that no entry references and returns the bytes left. Example: held a (100
// bytes) and b (50 bytes) with only a referenced gives 100.
qint64 ClipboardPersistence::heldBytesInUse()
{
    const QSet<QString> referenced = m_history.referencedBlobNames();
    for (auto it = m_heldBlobs.begin(); it != m_heldBlobs.end();) {
        if (referenced.contains(it.key())) {
            ++it;
            continue;
        }
        m_heldBytes -= it.value().size();
        it = m_heldBlobs.erase(it);
    }
    return m_heldBytes;
}

void ClipboardPersistence::scheduleSave(bool immediate)
{
    // Each call cancels the previous pending save, so a burst of changes within saveDelay produces
    // a single write.
    m_saveWork.cancel();
    if (immediate) {
        performSave();
        return;
    }
    m_saveWork = m_s.mainQueue.after(ClipboardModel::saveDelay, [self = QPointer(this)] {
        if (self)
            self->performSave();
    });
}

void ClipboardPersistence::performSave()
{
    // Without a store the history lives in memory: the images no entry uses any more go.
    if (!m_store) {
        heldBytesInUse();
        return;
    }
    // The snapshot and referenced set are built on the main thread, so the worker never touches
    // m_history.
    const ClipboardSnapshot snapshot = ClipboardSnapshot::fromHistory(m_history, m_s.clock.now());
    const QSet<QString> referenced = m_history.referencedBlobNames();
    const bool sweep = m_sweepAllowed;
    m_s.io.async(
        [store = m_store, snapshot, referenced, sweep, self = QPointer(this), &queue = m_s.mainQueue] {
            const bool ok = store->saveHistory(snapshot).has_value();
            // Orphans are swept only after a successful write and when no set-aside history needs
            // its blobs.
            if (ok && sweep)
                store->sweepOrphans(referenced);
            queue.post([self, ok] {
                if (self)
                    self->saveFinished(ok);
            });
        });
}

void ClipboardPersistence::saveFinished(bool ok)
{
    // The status changes when a save succeeds after an error or fails after success. Example:
    // ok=true with an error pending gives changed=true.
    const bool changed = ok == m_saveError.has_value();
    if (ok)
        m_saveError.reset();
    else
        m_saveError = u"falha ao gravar o histórico"_s;
    if (changed)
        Q_EMIT m_model.storageStatusChanged();
}

// The blocking counterpart of performSave. It also cancels any pending delayed save, so no later
// write races this one.
void ClipboardPersistence::flushSync()
{
    m_saveWork.cancel();
    if (!m_store)
        return;
    const ClipboardSnapshot snapshot = ClipboardSnapshot::fromHistory(m_history, m_s.clock.now());
    const QSet<QString> referenced = m_history.referencedBlobNames();
    bool ok = false;
    m_s.io.sync([&] {
        ok = m_store->saveHistory(snapshot).has_value();
        // A failed write keeps the old history, whose blobs must stay.
        if (ok && m_sweepAllowed)
            m_store->sweepOrphans(referenced);
    });
    saveFinished(ok);
}

std::optional<QByteArray> ClipboardPersistence::thumbnailBytes(const ClipboardItem &item)
{
    std::optional<QString> name;
    if (const ImageDescriptor *image = item.content.asImage())
        name = image->thumbnailFileName;
    else if (item.videoInfo)
        name = item.videoInfo->thumbnailFileName;
    if (!name)
        return std::nullopt;
    if (const auto cached = m_thumbCache.constFind(*name); cached != m_thumbCache.cend())
        return *cached;
    const std::optional<QByteArray> bytes = readBlob(*name);
    // Bytes that don't decode to a pixel size are neither cached nor returned.
    if (!bytes || !ImageTools::pixelSize(*bytes))
        return std::nullopt;
    cacheThumbnail(*name, *bytes);
    return bytes;
}

void ClipboardPersistence::cacheThumbnail(const QString &name, const QByteArray &bytes)
{
    // When the cache is full and the name is new, the whole cache is cleared before the insert.
    if (m_thumbCache.size() >= thumbCacheLimit && !m_thumbCache.contains(name))
        m_thumbCache.clear();
    m_thumbCache.insert(name, bytes);
}

} // namespace orvi
