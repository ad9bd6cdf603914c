/*
 * Keeps the clipboard entries in one list, pinned entries first and then unpinned ones, most
 * recently copied first within each block, and every mutator preserves that order. add and
 * takeNewer look for an entry with the same content fingerprint and move it to the top of its
 * block instead of duplicating it; new entries go in through insertAtTop, after which trimUnpinned
 * drops surplus unpinned entries. enforceLimit rebuilds the order from scratch where the pinned
 * block may be out of place, as after construction or a pin toggle. Purging and clearing hand back
 * the entries they removed.
 */
#include "core/Clipboard/ClipboardHistory.hpp"

#include "core/Clipboard/ClipboardTextMatch.hpp"
#include "core/Text/UserText.hpp"

#include <algorithm>
#include <utility>

namespace orvi {

namespace {
constexpr qint64 secondsPerDay = 86'400;

qint64 utf8Length(const QString &text)
{
    // Bytes in UTF-8, the measure the byte limits use: "é" counts 2.
    return text.toUtf8().size();
}

bool textTooLong(const QString &text, qint64 maxCharacters)
{
    // A text never has more user-perceived characters than UTF-16 units: count only when needed.
    return text.size() > maxCharacters && UserText::characterCount(text) > maxCharacters;
}
} // namespace

ClipboardHistory::ClipboardHistory(const ClipboardPolicy &policy, const QList<ClipboardItem> &items)
    : policy(policy)
    , m_items(items)
{
    // Items handed in may be out of order or over the limit, so both rules are applied before any
    // other call.
    enforceLimit();
}

qsizetype ClipboardHistory::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return i;
    return -1;
}

void ClipboardHistory::enforceLimit()
{
    // The split keeps relative order inside each block; only unpinned entries are cut, so with
    // limit 2 and unpinned a, b, c, only c is dropped.
    QList<ClipboardItem> pinned;
    QList<ClipboardItem> unpinned;
    for (const ClipboardItem &item : std::as_const(m_items))
        (item.isPinned ? pinned : unpinned).append(item);
    // A negative limit keeps no unpinned entries at all.
    const qint64 keep = std::max<qint64>(0, policy.limit);
    if (unpinned.size() > keep)
        unpinned.resize(keep);
    m_items = pinned + unpinned;
}

qsizetype ClipboardHistory::firstUnpinnedIndex() const
{
    const auto first
        = std::find_if(m_items.cbegin(), m_items.cend(), [](const ClipboardItem &i) { return !i.isPinned; });
    // Equals the list size when every entry is pinned or the list is empty.
    return first - m_items.cbegin();
}

void ClipboardHistory::trimUnpinned()
{
    // Pinned entries lead the list, so the surplus is at its end: nothing else is copied.
    const qint64 keep = std::max<qint64>(0, policy.limit);
    // With 2 pinned entries, 5 in all and limit 2, end is 2 + 2 = 4 and the last entry goes; the
    // min keeps a huge limit within qsizetype range.
    const qsizetype end = firstUnpinnedIndex() + qsizetype(std::min<qint64>(keep, m_items.size()));
    if (m_items.size() > end)
        m_items.resize(end);
}

void ClipboardHistory::insertAtTop(const ClipboardItem &item)
{
    // A pinned entry goes to the very top of the pinned block, an unpinned one right after the
    // pinned block.
    if (item.isPinned)
        m_items.prepend(item);
    else
        m_items.insert(firstUnpinnedIndex(), item);
}

std::optional<ClipboardIgnoreReason> ClipboardHistory::refusal(const ClipboardCandidate &candidate) const
{
    using Reason = ClipboardIgnoreReason::Kind;
    // The checks run in a fixed order (pause, ignored application, ignored pasteboard type, then
    // content limits) and the first that fails gives the reason.
    if (isPaused)
        return ClipboardIgnoreReason {Reason::paused, {}};
    if (candidate.sourceBundleID && policy.isIgnored(candidate.sourceBundleID))
        return ClipboardIgnoreReason {Reason::ignoredApp, *candidate.sourceBundleID};
    // The first candidate type found among the ignored types is the one reported.
    for (const QString &type : candidate.pasteboardTypes)
        if (policy.ignoredPasteboardTypes.contains(type))
            return ClipboardIgnoreReason {Reason::concealedOrTransient, type};

    const ClipboardContent &content = candidate.content;
    if (const QString *text = content.asText()) {
        // Whitespace-only text counts as empty.
        if (text->trimmed().isEmpty())
            return ClipboardIgnoreReason {Reason::emptyText, {}};
        // Too long either in user-perceived characters or in UTF-8 bytes; either is enough to
        // refuse.
        if (textTooLong(*text, policy.maxTextCharacters) || utf8Length(*text) > policy.maxItemBytes)
            return ClipboardIgnoreReason {Reason::tooLarge, {}};
    } else if (const ImageDescriptor *image = content.asImage()) {
        // An image must fit both the image limit and the general item limit.
        if (image->byteCount > policy.maxImageBytes || image->byteCount > policy.maxItemBytes)
            return ClipboardIgnoreReason {Reason::tooLarge, {}};
    } else if (const QStringList *paths = content.asFiles()) {
        // A files entry with no paths is reported as emptyText too.
        if (paths->isEmpty())
            return ClipboardIgnoreReason {Reason::emptyText, {}};
        // The paths' UTF-8 sizes are summed and the sum is measured against the item limit.
        qint64 total = 0;
        for (const QString &path : *paths)
            total += utf8Length(path);
        if (total > policy.maxItemBytes)
            return ClipboardIgnoreReason {Reason::tooLarge, {}};
    }
    return std::nullopt;
}

ClipboardAddResult ClipboardHistory::add(const ClipboardCandidate &candidate, const QUuid &newID)
{
    if (const auto reason = refusal(candidate))
        return {ClipboardAddResult::Kind::ignored, std::nullopt, reason};

    // Same content anywhere in the list, pinned or not, is promoted rather than duplicated: it
    // keeps its id, creation date and pin, takes the new date and one more copy, and takes only
    // the source fields the candidate gives; a plain copy origin does not overwrite a recorded
    // one.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].content.sameFingerprint(candidate.content))
            continue;
        ClipboardItem item = m_items.takeAt(i);
        item.lastCopiedAt = candidate.date;
        item.copyCount += 1;
        if (candidate.sourceBundleID)
            item.sourceBundleID = candidate.sourceBundleID;
        if (candidate.sourceAppName)
            item.sourceAppName = candidate.sourceAppName;
        if (candidate.origin != ClipboardOrigin::copy)
            item.origin = candidate.origin;
        insertAtTop(item);
        // No trim is needed here, because the list keeps its size.
        return ClipboardAddResult::promoted(item);
    }

    const ClipboardItem item = ClipboardItem::make(newID, candidate.content, candidate.date,
        candidate.sourceBundleID, candidate.sourceAppName, false, candidate.origin);
    insertAtTop(item);
    // Only a new entry can push the unpinned block past the limit.
    trimUnpinned();
    return ClipboardAddResult::added(item);
}

void ClipboardHistory::takeNewer(const QList<ClipboardItem> &newer)
{
    // The oldest first, so that the newest ends on top.
    for (auto it = newer.crbegin(); it != newer.crend(); ++it) {
        // The incoming entry wins on content, id and dates except creation, which stays the older
        // one's; copy counts add and a pin on either side survives, so older 3 plus newer 2 copies
        // give 5.
        ClipboardItem item = *it;
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (!m_items[i].content.sameFingerprint(item.content))
                continue;
            const ClipboardItem older = m_items.takeAt(i);
            item.createdAt = older.createdAt;
            item.copyCount += older.copyCount;
            item.isPinned = item.isPinned || older.isPinned;
            // Only the first entry with the same fingerprint is replaced.
            break;
        }
        insertAtTop(item);
    }
    // Trimmed once at the end, so the unpinned block may briefly exceed the limit inside the loop.
    trimUnpinned();
}

void ClipboardHistory::remove(const QUuid &id)
{
    // Removes every entry with this id; an unknown id changes nothing.
    m_items.removeIf([&](const ClipboardItem &item) { return item.id == id; });
}

void ClipboardHistory::togglePin(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    ClipboardItem item = m_items.takeAt(index);
    item.isPinned = !item.isPinned;
    // A newly pinned entry goes to the end of the pinned block, an unpinned one to the top of
    // the unpinned block.
    const auto firstUnpinned
        = std::find_if(m_items.cbegin(), m_items.cend(), [](const ClipboardItem &i) { return !i.isPinned; });
    // Searching the list without the moved entry finds the end of the pinned block, which is the
    // right place for both a pinned and an unpinned entry.
    m_items.insert(firstUnpinned - m_items.cbegin(), item);
    // Unpinning adds to the unpinned block, which can push its last entry past the limit.
    enforceLimit();
}

void ClipboardHistory::touch(const QUuid &id, const QDateTime &date)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    ClipboardItem item = m_items.takeAt(index);
    item.lastCopiedAt = date;
    item.copyCount += 1;
    // No trim is needed, because the number of entries does not change.
    insertAtTop(item);
}

bool ClipboardHistory::setVideoInfo(const QUuid &id, const std::optional<ClipboardVideoInfo> &info)
{
    const qsizetype index = indexOf(id);
    // Unknown ids and entries that are not files are refused with false.
    if (index < 0 || m_items[index].content.kind() != ClipboardContentKind::files)
        return false;
    m_items[index].videoInfo = info;
    return true;
}

void ClipboardHistory::clearKeepingPinned(bool keepPinned)
{
    // keepPinned false empties the whole list, pinned entries included.
    if (!keepPinned) {
        m_items.clear();
        return;
    }
    m_items.removeIf([](const ClipboardItem &item) { return !item.isPinned; });
}

QList<ClipboardItem> ClipboardHistory::clearIncludingPinned(bool includePinned)
{
    // std::exchange hands the whole list back and leaves the history empty.
    if (includePinned)
        return std::exchange(m_items, {});
    QList<ClipboardItem> removed;
    QList<ClipboardItem> kept;
    for (const ClipboardItem &item : std::as_const(m_items))
        (item.isPinned ? kept : removed).append(item);
    m_items = kept;
    return removed;
}

void ClipboardHistory::setLimit(qint64 limit)
{
    // The new limit is applied at once, unlike a direct write to policy.
    policy.limit = std::max<qint64>(0, limit);
    enforceLimit();
}

void ClipboardHistory::setRetentionDays(qint64 days)
{
    // Nothing expires here; entries go only when purgeExpired runs.
    policy.retentionDays = ClipboardRetention::clamp(days);
}

qsizetype ClipboardHistory::pinnedCount() const
{
    return std::count_if(
        m_items.cbegin(), m_items.cend(), [](const ClipboardItem &item) { return item.isPinned; });
}

QSet<QString> ClipboardHistory::referencedBlobNames() const
{
    QSet<QString> names;
    // A name used by several entries appears once.
    for (const ClipboardItem &item : m_items)
        for (const QString &name : item.allBlobNames())
            names.insert(name);
    return names;
}

QList<ClipboardItem> ClipboardHistory::purgeExpired(const QDateTime &now)
{
    // The period is clamped when set through the history, but a policy field may hold anything:
    // a cut-off beyond the representable past expires nothing.
    qint64 periodMs = 0;
    qint64 cutoffMs = 0;
    // The period is retentionDays times 86,400,000 ms, and the cut-off is now minus that; if
    // either step overflows, nothing is removed. Thirty days put the cut-off 2,592,000,000 ms
    // before now.
    if (__builtin_mul_overflow(policy.retentionDays, secondsPerDay * 1000, &periodMs)
        || __builtin_sub_overflow(now.toMSecsSinceEpoch(), periodMs, &cutoffMs))
        return {};

    QList<ClipboardItem> removed;
    QList<ClipboardItem> kept;
    for (const ClipboardItem &item : std::as_const(m_items))
        (!item.isPinned && item.lastCopiedAt.toMSecsSinceEpoch() < cutoffMs ? removed : kept).append(item);
    // The list is left untouched when nothing expired.
    if (!removed.isEmpty())
        m_items = kept;
    return removed;
}

ClipboardPurgeOutcome ClipboardHistory::purgeExpiredSafely(const QDateTime &now)
{
    // Pinned entries never expire, so their dates cannot speak against purging the others.
    std::optional<QDateTime> newest;
    for (const ClipboardItem &item : std::as_const(m_items))
        if (!item.isPinned && (!newest || item.lastCopiedAt > *newest))
            newest = item.lastCopiedAt;
    // ClipboardPurgeClock judges now against the newest unpinned date; a skip removes nothing and
    // hands back its reason.
    if (auto reason = ClipboardPurgeClock::skipReason(now, newest))
        return {{}, std::move(reason)};
    return {purgeExpired(now), std::nullopt};
}

QList<ClipboardItem> ClipboardHistory::search(const QString &query) const
{
    // A blank query returns every entry in list order.
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return m_items;
    const ClipboardTextMatch::Needle folded(ClipboardTextMatch::folded(needle));
    QList<ClipboardItem> found;
    for (const ClipboardItem &item : m_items) {
        // Texts and paths carry their folds; an image is found by its source application.
        const QStringList &texts = item.content.foldedSearchTexts();
        const bool match = item.content.asImage()
            ? ClipboardTextMatch::contains(item.sourceAppName.value_or(QString()), folded.text())
            : std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return folded.isIn(t); });
        if (match)
            found.append(item);
    }
    return found;
}

} // namespace orvi
