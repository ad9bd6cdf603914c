#pragma once

// The clipboard history: its entries (pinned first, then unpinned, most recently copied first),
// its policy and its pause flag. A plain value: every date and every new id comes from the caller.

#include "core/Clipboard/ClipboardAddResult.hpp"
#include "core/Clipboard/ClipboardCandidate.hpp"
#include "core/Clipboard/ClipboardItem.hpp"
#include "core/Clipboard/ClipboardPolicy.hpp"
#include "core/Clipboard/ClipboardPurge.hpp"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

namespace orvi {

class ClipboardHistory {
public:
    ClipboardHistory() = default;
    // Applies the limit rule at once: pinned entries come first, surplus unpinned ones are dropped.
    ClipboardHistory(const ClipboardPolicy &policy, const QList<ClipboardItem> &items);

    const QList<ClipboardItem> &items() const { return m_items; }

    // A write takes effect with the next operation; it does not trim by itself.
    ClipboardPolicy policy;
    bool isPaused = false;

    // Refuses, promotes an entry with the same content, or adds a new entry with `newID`.
    ClipboardAddResult add(const ClipboardCandidate &candidate, const QUuid &newID);
    // Entries made elsewhere since this history was read (another history's items, in its order):
    // each goes on top of its block, in place of an entry with the same content, whose pin it
    // keeps and whose copies it adds to its own.
    void takeNewer(const QList<ClipboardItem> &newer);
    void remove(const QUuid &id);
    void togglePin(const QUuid &id);
    // Marks the entry as copied again at `date` and brings it to the top of its block.
    void touch(const QUuid &id, const QDateTime &date);
    // Only files entries take video details; the entry keeps its place.
    bool setVideoInfo(const QUuid &id, const std::optional<ClipboardVideoInfo> &info);
    void clearKeepingPinned(bool keepPinned);
    // Answers the removed entries in their former order.
    QList<ClipboardItem> clearIncludingPinned(bool includePinned);
    // Negative limits become 0.
    void setLimit(qint64 limit);
    void setRetentionDays(qint64 days);

    qsizetype pinnedCount() const;
    // Every blob file name an entry uses; the store deletes the others.
    QSet<QString> referencedBlobNames() const;

    // Removes unpinned entries last copied before now minus the retention period.
    QList<ClipboardItem> purgeExpired(const QDateTime &now);
    // The same, unless the clock or a future-dated unpinned entry says the clock is wrong.
    ClipboardPurgeOutcome purgeExpiredSafely(const QDateTime &now);

    // Text entries by text, image entries by source application name, files entries by path;
    // case- and diacritic-insensitive. A blank query answers every entry.
    QList<ClipboardItem> search(const QString &query) const;

    void enforceLimit();

    friend bool operator==(const ClipboardHistory &, const ClipboardHistory &) = default;

private:
    void insertAtTop(const ClipboardItem &item);
    qsizetype firstUnpinnedIndex() const;
    // enforceLimit for a list whose pinned entries already lead.
    void trimUnpinned();
    std::optional<ClipboardIgnoreReason> refusal(const ClipboardCandidate &candidate) const;
    qsizetype indexOf(const QUuid &id) const;

    QList<ClipboardItem> m_items;
};

} // namespace orvi
