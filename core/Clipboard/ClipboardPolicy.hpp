#pragma once

// The rules the clipboard history applies to every copy and to its own size, with its JSON form
// (stored in the snapshot beside the items).

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

class ClipboardJsonWriter;

struct ClipboardPolicy {
    // The outcome of adding an application to the ignored list.
    struct IgnoredAppEdit {
        enum class Kind { added, alreadyPresent, invalid };
        Kind kind = Kind::invalid;
        QString bundleID; // the normalized identifier; empty for invalid

        friend bool operator==(const IgnoredAppEdit &, const IgnoredAppEdit &) = default;
    };

    qint64 limit = 200; // unpinned entries kept
    QSet<QString> ignoredBundleIDs = defaultIgnoredBundleIDs();
    QSet<QString> ignoredPasteboardTypes = defaultIgnoredPasteboardTypes();
    qint64 maxTextCharacters = 200'000;
    qint64 maxImageBytes = 50'000'000;
    qint64 maxItemBytes = 10'000'000;
    qint64 retentionDays = 7;

    friend bool operator==(const ClipboardPolicy &, const ClipboardPolicy &) = default;

    // Every field from its argument; the retention passes through ClipboardRetention::clamp.
    static ClipboardPolicy make(qint64 limit, const QSet<QString> &ignoredBundleIDs,
        const QSet<QString> &ignoredPasteboardTypes, qint64 maxTextCharacters, qint64 maxImageBytes,
        qint64 maxItemBytes, qint64 retentionDays);

    static const QSet<QString> &defaultIgnoredBundleIDs();
    static const QSet<QString> &defaultIgnoredPasteboardTypes();
    // Megabytes of 1,000,000 bytes.
    static QList<qint64> itemLimitOptionsMB();

    qint64 itemLimitMB() const;
    void setItemLimitMB(qint64 megabytes);

    // Trimmed; no dot at either end; only ASCII letters, digits, ".", "-" and "_". A dot is not needed:
    // most owners here are named by their executable ("keepassxc").
    static std::optional<QString> normalizeBundleID(const QString &text);
    IgnoredAppEdit addIgnoredApp(const QString &text);
    // Exact comparison: no trimming, no case folding.
    bool removeIgnoredApp(const QString &bundleID);
    void resetIgnoredApps();
    QStringList sortedIgnoredApps() const;
    // Case-insensitive; the identifier is taken as given.
    bool isIgnored(const std::optional<QString> &bundleID) const;

    void encode(ClipboardJsonWriter &writer) const;
    // Absent or null keys take the defaults; a key of the wrong type fails.
    static std::optional<ClipboardPolicy> decode(const QJsonValue &value);
};

} // namespace orvi
