/*
 * Serves the clipboard history entries to QML as list rows, working out each role on demand in
 * data() from the entry and the Sources callbacks. setItems() resets the model and takes a
 * snapshot of each row's copied flag. The thumbnail and missing-file answers are filled lazily as
 * rows are drawn and kept in mutable caches keyed by entry id. refreshCopied() and refreshFiles()
 * compare fresh answers against those snapshots and emit dataChanged only for rows that differ.
 */
#include "app/Clipboard/ClipboardRowsModel.hpp"

#include "core/Clipboard/ClipboardFilter.hpp"
#include "core/Clipboard/ClipboardVideoFormat.hpp"
#include "core/Text/RelativeDate.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The character count asked of ClipboardFilter::preview; DisplayRole and PreviewRole share it.
constexpr qsizetype previewLength = 160;
// Size past which setItems() empties the whole thumbnail cache; data() never trims it, so the
// cache can grow past this between resets.
constexpr qsizetype maxThumbnails = 150;
} // namespace

ClipboardRowsModel::ClipboardRowsModel(Sources sources, QObject *parent)
    : QAbstractListModel(parent)
    , m_s(std::move(sources))
{
}

int ClipboardRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

ClipboardRowsModel::Kind ClipboardRowsModel::kind(const ClipboardItem &item)
{
    // Text is tested first, so a text that looks like a URL is Link; whatever is neither text nor
    // image is Files, or Video when videoInfo is set.
    if (const QString *text = item.content.asText())
        return ClipboardContent::looksLikeURL(*text) ? Kind::Link : Kind::Text;
    if (item.content.asImage())
        return Kind::Image;
    return item.videoInfo ? Kind::Video : Kind::Files;
}

QString ClipboardRowsModel::symbolName(Kind kind)
{
    switch (kind) {
    case Kind::Link:
        return u"link"_s;
    case Kind::Text:
        return u"text.alignleft"_s;
    case Kind::Image:
        return u"photo"_s;
    case Kind::Video:
        return u"film"_s;
    case Kind::Files:
        break;
    }
    return u"doc"_s;
}

// Parts come in a fixed order: the origin label if there is one, else a non-empty source app name;
// an image size only when the width is above 0; the missing-file note, which takes the place of
// video details; the age; and the count from 2 copies up. A 1920 by 1080 image copied 3 times from
// an app reads "App · 1920×1080 · age · 3×".
QString ClipboardRowsModel::metaText(const ClipboardItem &item, bool missing, const QDateTime &now)
{
    QStringList parts;
    if (const std::optional<QString> label = ClipboardOrigins::label(item.origin))
        parts << *label;
    else if (item.sourceAppName && !item.sourceAppName->isEmpty())
        parts << *item.sourceAppName;
    if (const ImageDescriptor *image = item.content.asImage(); image && image->pixelWidth > 0)
        parts << QString::number(image->pixelWidth) + u'×' + QString::number(image->pixelHeight);
    if (missing) {
        parts << u"arquivo não encontrado"_s;
    } else if (item.videoInfo) {
        if (const QString video = ClipboardVideoFormat::metaText(*item.videoInfo); !video.isEmpty())
            parts << video;
    }
    parts << RelativeDate::shortText(item.lastCopiedAt, now);
    if (item.copyCount >= 2)
        parts << QString::number(item.copyCount) + u'×';
    return parts.join(u" · "_s);
}

bool ClipboardRowsModel::missing(int row) const
{
    const ClipboardItem &item = m_items.at(row);
    const QStringList *paths = item.content.asFiles();
    // Only file entries can be missing.
    if (!paths)
        return false;
    // Asked on every draw: the controller reuses its answers for a few seconds.
    const bool gone = m_s.filesState(*paths).allMissing();
    // Recording the answer under the entry id is what tells refreshFiles() which rows have been
    // drawn and what they showed.
    m_missing.insert(item.id, gone);
    return gone;
}

void ClipboardRowsModel::refreshFiles()
{
    for (int row = 0; row < m_items.size(); ++row) {
        const auto shown = m_missing.constFind(m_items.at(row).id);
        // Rows never drawn are skipped, so asking does not record them here.
        if (shown == m_missing.constEnd())
            continue;
        const bool was = *shown;
        if (missing(row) != was)
            Q_EMIT dataChanged(index(row), index(row), {MissingRole, MetaRole});
    }
}

QVariant ClipboardRowsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and child indexes before m_items.at(row) is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const ClipboardItem &item = m_items.at(row);
    switch (role) {
    case ItemIdRole:
        return item.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case PreviewRole:
        return ClipboardFilter::preview(item.content, previewLength);
    case MetaRole:
        return metaText(item, missing(row), m_s.now());
    case KindRole:
        return QVariant::fromValue(kind(item));
    case SymbolRole:
        return symbolName(kind(item));
    case ThumbnailRole:
    case HasThumbnailRole: {
        // A thumbnail is fetched once per entry id and kept even when null, so an entry without
        // one is not asked again; HasThumbnailRole reads the same cache.
        auto cached = m_thumbnails.constFind(item.id);
        if (cached == m_thumbnails.constEnd())
            cached = m_thumbnails.insert(item.id, m_s.thumbnail(item));
        return role == ThumbnailRole ? QVariant(*cached) : QVariant(!cached->isNull());
    }
    case PinnedRole:
        return item.isPinned;
    case MissingRole:
        return missing(row);
    case CopiedRole:
        // m_copied runs parallel to m_items, filled in setItems(), so one row index addresses
        // both.
        return m_copied.at(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipboardRowsModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {PreviewRole, "preview"}, {MetaRole, "meta"}, {KindRole, "kind"},
        {SymbolRole, "symbol"}, {ThumbnailRole, "thumbnail"}, {HasThumbnailRole, "hasThumbnail"},
        {PinnedRole, "pinned"}, {MissingRole, "missing"}, {CopiedRole, "copied"}};
}

void ClipboardRowsModel::setItems(const QList<ClipboardItem> &items)
{
    beginResetModel();
    m_items = items;
    // The copied flags are rebuilt in items' order inside the reset, so views never see the two
    // lists at different lengths.
    m_copied.clear();
    for (const ClipboardItem &item : items)
        m_copied.append(m_s.isCopied(item.id));
    // The old rows' answers are dropped; refreshFiles() then compares only with rows drawn since
    // this reset.
    m_missing.clear();
    // Thumbnails outlive a new search; the cache is emptied, not trimmed, when it grows too large.
    if (m_thumbnails.size() > maxThumbnails)
        m_thumbnails.clear();
    endResetModel();
}

void ClipboardRowsModel::refreshCopied()
{
    // Each row is compared with the flag it last reported; only rows whose flag flipped signal,
    // leaving previews and thumbnails alone.
    for (int row = 0; row < m_items.size(); ++row) {
        const bool copied = m_s.isCopied(m_items.at(row).id);
        if (copied == m_copied.at(row))
            continue;
        m_copied[row] = copied;
        Q_EMIT dataChanged(index(row), index(row), {CopiedRole});
    }
}

} // namespace orvi
