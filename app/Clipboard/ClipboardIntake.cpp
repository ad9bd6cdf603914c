#include "app/Clipboard/ClipboardIntake.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/PasteboardReader.hpp"
#include "app/Clipboard/VideoThumbnailer.hpp"
#include "core/Clipboard/ClipboardBlobPlanner.hpp"
#include "core/Clipboard/ClipboardVideoDetector.hpp"
#include "core/Clipboard/ClipboardVideoLimits.hpp"
#include "core/Clipboard/ContentFingerprint.hpp"
#include "platform/Clock.hpp"
#include "platform/Pasteboard.hpp"
#include "platform/WorkQueue.hpp"
#include "platform/WorkerQueue.hpp"

#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QPointer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString reasonPaused = u"pausado"_s;
const QString reasonSensitive = u"tipo sensível/temporário"_s;
const QString reasonIgnoredApp = u"app ignorado"_s;
const QString reasonTooLarge = u"grande demais"_s;
const QString reasonMemoryFull = u"imagem sem espaço na memória"_s;

QString reasonText(ClipboardIgnoreReason::Kind kind)
{
    using K = ClipboardIgnoreReason::Kind;
    switch (kind) {
    case K::ignoredApp:
        return reasonIgnoredApp;
    case K::concealedOrTransient:
        return reasonSensitive;
    case K::emptyText:
        return u"vazio"_s;
    case K::tooLarge:
        return reasonTooLarge;
    case K::paused:
        return reasonPaused;
    }
    return {};
}

// What Orvi itself wrote, read back on the main thread without waiting on anyone.
class WrittenContents final : public PasteboardContents {
public:
    explicit WrittenContents(const Pasteboard &pasteboard)
        : m_pasteboard(pasteboard)
    {
    }
    QStringList types() override { return m_pasteboard.types(); }
    std::optional<PasteboardOwner> owner() override { return std::nullopt; }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override
    {
        return PasteboardBytes::bounded(m_pasteboard.data(type), maxBytes);
    }

private:
    const Pasteboard &m_pasteboard;
};

// By its extension, or by the desktop's type for it when that is a video type.
std::optional<QString> firstVideoPath(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (ClipboardVideoDetector::isVideoPath(path))
            return path;
        if (!QFileInfo(path).suffix().isEmpty()
            && QMimeDatabase()
                   .mimeTypeForFile(path, QMimeDatabase::MatchExtension)
                   .name()
                   .startsWith(u"video/"_s))
            return path;
    }
    return std::nullopt;
}
} // namespace

ClipboardIntake::ClipboardIntake(ClipboardModel &model)
    : m_model(model)
    , m_s(model.m_s)
    , m_history(model.m_history)
    , m_persistence(model.m_persistence)
    , m_active(model.m_active)
    , m_recordingEnabled(model.m_recordingEnabled)
    , m_paused(model.m_paused)
    , m_videoLimitGB(model.m_videoLimitGB)
{
    if (m_s.videoFrames)
        m_videoThumbnailer = std::make_unique<VideoThumbnailer>(*m_s.videoFrames, m_s.mainQueue);
}

ClipboardIntake::~ClipboardIntake()
{
    stopChangeRead();
}

QString ClipboardIntake::kindWord(const ClipboardContent &content)
{
    if (const QString *text = content.asText())
        return ClipboardContent::looksLikeURL(*text) ? u"link"_s : u"texto"_s;
    return content.asImage() ? u"imagem"_s : u"arquivos"_s;
}

void ClipboardIntake::startMonitorIfNeeded()
{
    if (!m_active || !m_recordingEnabled || isMonitoring())
        return;
    m_lastChangeCount = m_s.pasteboard.changeCount();
    // Read on a later turn: an own write is marked by its writer after write() answers, and the
    // changes of one turn are looked at once.
    m_changes = m_s.pasteboard.onChanged([this] {
        if (std::exchange(m_tickPosted, true))
            return;
        m_s.mainQueue.post([self = QPointer(this)] {
            if (!self)
                return;
            self->m_tickPosted = false;
            if (self->isMonitoring())
                self->tick();
        });
    });
}

void ClipboardIntake::stopMonitor()
{
    m_changes.reset();
    stopChangeRead();
}

void ClipboardIntake::tick()
{
    const qint64 count = m_s.pasteboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    m_lastChangeCount = count;
    // Whoever changed the clipboard, the read of an earlier change is out of date.
    supersedeChangeRead();
    m_changeWaiting = false;
    if (m_selfGuard.consume(count))
        return noteOwnWrite();
    handleChange();
}

void ClipboardIntake::noteOwnWrite()
{
    WrittenContents written(m_s.pasteboard);
    const PasteboardRead read = PasteboardReader::read(written, m_history.policy.maxItemBytes);
    m_echoes.noteOwnWrite(int(read.kind), read.bytes());
}

void ClipboardIntake::stopChangeRead()
{
    supersedeChangeRead();
    m_changeReadCancelled = m_changeRead.has_value();
    m_changeWaiting = false;
}

void ClipboardIntake::supersedeChangeRead()
{
    if (m_changeRead)
        m_changeRead->request_stop();
}

void ClipboardIntake::countIgnored(const QString &reason)
{
    m_ignoredCounts[reason] += 1;
}

void ClipboardIntake::handleChange()
{
    if (m_paused)
        return countIgnored(reasonPaused);
    // The stopped read ends soon; this change is read then.
    if (m_changeRead) {
        m_changeWaiting = true;
        return;
    }
    readChange();
}

void ClipboardIntake::readChange()
{
    const std::stop_source read;
    m_changeRead = read;
    m_changeReadCancelled = false;
    m_s.pasteboard.readContents(read.get_token(),
        [read, changeCount = m_lastChangeCount, policy = m_history.policy, self = QPointer(this),
            &queue = m_s.mainQueue](PasteboardContents &contents) {
            PasteboardChange change = PasteboardChange::take(contents, policy);
            queue.post([read, changeCount, self, change = std::move(change)] {
                if (self)
                    self->finishChangeRead(read, changeCount, change);
            });
        });
}

void ClipboardIntake::finishChangeRead(
    const std::stop_source &read, qint64 changeCount, const PasteboardChange &change)
{
    if (m_changeRead != read)
        return;
    m_changeRead.reset();
    // A change since the read began may have been read in its place: its own notice takes that one.
    // A read of Wayland's offer saw the copy that made its change alone, and goes on under a newer
    // change: what it got is taken unless the history stopped; an offer replaced first gave nothing.
    const bool offerRead = change.source == PasteboardSource::wayland
        && (change.refusal != PasteboardChange::Refusal::none
            || change.read.kind != PasteboardRead::Kind::unsupported);
    const bool current = !read.stop_requested() && m_s.pasteboard.changeCount() == changeCount;
    if (offerRead ? !m_changeReadCancelled : current)
        takeChange(change);
    if (std::exchange(m_changeWaiting, false))
        readChange();
}

void ClipboardIntake::takeChange(const PasteboardChange &change)
{
    // Its way across is refused by its types as well.
    if (change.refusal == PasteboardChange::Refusal::sensitiveType)
        return countIgnored(reasonSensitive);
    const PasteboardRead &read = change.read;
    const bool repeat
        = m_echoes.isRepeat({change.source, change.bundleID || change.appName, int(read.kind), read.bytes()});
    if (change.refusal == PasteboardChange::Refusal::ignoredApp)
        return countIgnored(reasonIgnoredApp);
    if (repeat)
        return;
    const auto source = [&](const ClipboardContent &content, const QByteArray &png) {
        ingest(content, png, ClipboardOrigin::copy, change.bundleID, change.appName, change.types);
    };
    switch (read.kind) {
    case PasteboardRead::Kind::text:
        return source(ClipboardContent::text(read.text), {});
    case PasteboardRead::Kind::files:
        return source(ClipboardContent::files(read.paths), {});
    case PasteboardRead::Kind::image:
        return source(ClipboardContent::image({}), read.image);
    case PasteboardRead::Kind::unsupported:
        return countIgnored(u"sem conteúdo suportado"_s);
    case PasteboardRead::Kind::tooLarge:
        return countIgnored(reasonTooLarge);
    case PasteboardRead::Kind::video:
        return countIgnored(u"vídeo (dados no clipboard, não salvo)"_s);
    case PasteboardRead::Kind::unfinished:
        m_model.log(u"cópia não gravada: o programa que copiou não a entregou a tempo"_s);
        return countIgnored(u"não entregue a tempo"_s);
    }
}

void ClipboardIntake::recordCapture(
    const ClipboardContent &content, const QByteArray &png, ClipboardOrigin origin)
{
    if (m_active && m_recordingEnabled)
        ingest(content, png, origin, std::nullopt, std::nullopt, {});
}

void ClipboardIntake::ingest(const ClipboardContent &given, const QByteArray &png, ClipboardOrigin origin,
    const std::optional<QString> &bundleID, const std::optional<QString> &appName, const QStringList &types)
{
    if (!m_active)
        return;
    if (!given.asImage())
        return add({given, m_s.clock.now(), bundleID, appName, types, origin}, {}, {});
    if (png.size() > m_history.policy.maxItemBytes)
        return countIgnored(reasonTooLarge);
    // Hashing and a scaled decode take long for a large picture: they run off the main thread,
    // and an answer that comes after the store changed (switch-off, the wipe) is dropped.
    const ClipboardCandidate candidate {given, m_s.clock.now(), bundleID, appName, types, origin};
    const auto prepare = [png] {
        const QString fingerprint = ContentFingerprint::hex(QByteArrayView(png));
        const auto size = ImageTools::pixelSize(png);
        const QByteArray thumbnail
            = ImageTools::thumbnailPNG(png, ImageTools::thumbnailEdge).value_or(QByteArray());
        const ImageDescriptor descriptor {fingerprint, size ? size->first : 0, size ? size->second : 0,
            png.size(), ClipboardBlobPlanner::blobName(fingerprint, u"img"_s),
            thumbnail.isEmpty() ? std::nullopt
                                : std::optional(ClipboardBlobPlanner::blobName(fingerprint, u"thumb"_s))};
        return std::pair {descriptor, thumbnail};
    };
    const auto finish = [self = QPointer(this), generation = m_persistence.generation(), candidate, png](
                            const ImageDescriptor &descriptor, const QByteArray &thumbnail) {
        if (!self || generation != self->m_persistence.generation() || !self->m_active)
            return;
        ClipboardCandidate ready = candidate;
        ready.content = ClipboardContent::image(descriptor);
        self->add(ready, png, thumbnail);
    };
    if (!m_s.imageWork) {
        const auto [descriptor, thumbnail] = prepare();
        return finish(descriptor, thumbnail);
    }
    m_s.imageWork->run([prepare, finish, &queue = m_s.mainQueue] {
        auto [descriptor, thumbnail] = prepare();
        queue.post([finish, descriptor = std::move(descriptor), thumbnail = std::move(thumbnail)] {
            finish(descriptor, thumbnail);
        });
    });
}

void ClipboardIntake::add(
    const ClipboardCandidate &candidate, const QByteArray &png, const QByteArray &thumbnail)
{
    const ClipboardAddResult result = m_history.add(candidate, QUuid::createUuid());
    if (result.kind == ClipboardAddResult::Kind::ignored)
        return countIgnored(reasonText(result.reason->kind));
    const ClipboardContent &content = candidate.content;
    if (const ImageDescriptor *image = content.asImage()) {
        QList<std::pair<QString, QByteArray>> blobs {{*image->storedFileName, png}};
        if (image->thumbnailFileName) {
            m_persistence.cacheThumbnail(*image->thumbnailFileName, thumbnail);
            blobs.append({*image->thumbnailFileName, thumbnail});
        }
        m_persistence.keepBlobs(blobs);
        if (!m_persistence.store() && !makeRoomInMemory(result.item->id))
            return m_model.publishItems();
    }
    ++m_capturedCount;
    m_model.log(u"item gravado ("_s + kindWord(content) + u", origem "_s
        + ClipboardOrigins::rawValue(candidate.origin) + u')');
    m_model.publishItems();
    m_persistence.scheduleSave(false);
    enrichVideoIfNeeded(*result.item);
}

// Held in memory until there is a store, images are bounded in bytes: the oldest unpinned ones leave
// the history first, as the history's own limit takes its oldest entries.
bool ClipboardIntake::makeRoomInMemory(const QUuid &newest)
{
    while (m_persistence.heldBytesInUse() > ClipboardPersistence::heldBlobsLimit) {
        const QList<ClipboardItem> &items = m_history.items();
        const auto oldest = std::find_if(items.crbegin(), items.crend(), [&](const ClipboardItem &item) {
            const ImageDescriptor *image = item.content.asImage();
            return !item.isPinned && item.id != newest && image
                && m_persistence.holdsBlob(*image->storedFileName);
        });
        if (oldest == items.crend()) {
            m_history.remove(newest);
            m_persistence.heldBytesInUse();
            countIgnored(reasonMemoryFull);
            m_model.log(
                u"imagem não guardada: imagens fixadas ocupam os 100 MB de memória até o histórico poder ser salvo"_s);
            m_model.showBanner(
                u"Imagem não guardada: imagens fixadas ocupam os 100 MB de memória reservados até o histórico poder ser salvo."_s,
                ClipboardModel::bannerSeconds);
            return false;
        }
        m_history.remove(QUuid(oldest->id));
        m_model.log(u"imagem mais antiga tirada do histórico: as imagens só na memória passaram de 100 MB"_s);
    }
    return true;
}

void ClipboardIntake::enrichVideoIfNeeded(const ClipboardItem &item)
{
    const QStringList *paths = item.content.asFiles();
    if (!paths || item.videoInfo || !m_persistence.store() || !m_videoThumbnailer)
        return;
    const std::optional<QString> path = firstVideoPath(*paths);
    if (!path || !QFileInfo::exists(*path))
        return;
    m_videoThumbnailer->generate(*path, ClipboardVideoLimits::sourceLimitBytes(m_videoLimitGB),
        [this, id = item.id, path = *path](
            const VideoThumbnailOutput &output) { finishVideo(id, path, output); });
}

void ClipboardIntake::finishVideo(const QUuid &id, const QString &path, const VideoThumbnailOutput &output)
{
    if (!m_active || !m_persistence.store())
        return;
    std::optional<QString> thumbnailName;
    if (output.thumbnail && ClipboardVideoLimits::thumbnailFits(output.thumbnail->size())) {
        thumbnailName
            = ClipboardBlobPlanner::blobName(ContentFingerprint::hex(QStringView(path)), u"vthumb"_s);
        if (!QImage::fromData(*output.thumbnail).isNull())
            m_persistence.cacheThumbnail(*thumbnailName, *output.thumbnail);
        m_s.io.async([store = m_persistence.store(), bytes = *output.thumbnail, name = *thumbnailName] {
            if (!store->hasBlob(name))
                (void)store->writeBlob(bytes, name);
        });
    }
    const ClipboardVideoInfo info {
        QFileInfo(path).fileName(), output.byteCount, output.durationSeconds, thumbnailName};
    if (m_history.setVideoInfo(id, info)) {
        m_model.publishItems();
        m_persistence.scheduleSave(false);
    }
}

qint64 ClipboardIntake::markOwnWrite(qint64 changeCount)
{
    m_selfGuard.mark(changeCount);
    m_lastChangeCount = changeCount;
    noteOwnWrite();
    // The change being read is gone under this write, and the one waiting to be read.
    supersedeChangeRead();
    m_changeWaiting = false;
    return changeCount;
}

} // namespace orvi
