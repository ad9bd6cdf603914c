#pragma once

// One entry of the clipboard history, with its JSON form (the element of a snapshot's "items").

#include "core/Clipboard/ClipboardContent.hpp"
#include "core/Clipboard/ClipboardOrigin.hpp"
#include "core/Clipboard/ClipboardVideoInfo.hpp"

#include <QDateTime>
#include <QUuid>
#include <optional>

namespace orvi {

struct ClipboardItem {
    QUuid id;
    ClipboardContent content = ClipboardContent::text({});
    QDateTime createdAt;
    QDateTime lastCopiedAt; // retention counts from here
    qint64 copyCount = 1;
    std::optional<QString> sourceBundleID;
    std::optional<QString> sourceAppName;
    bool isPinned = false;
    ClipboardOrigin origin = ClipboardOrigin::copy;
    std::optional<ClipboardVideoInfo> videoInfo;

    // A new entry: last copied when created, seen once, no video details.
    static ClipboardItem make(const QUuid &id, const ClipboardContent &content, const QDateTime &createdAt,
        const std::optional<QString> &sourceBundleID, const std::optional<QString> &sourceAppName,
        bool isPinned, ClipboardOrigin origin);

    // The content's blob names, then the video thumbnail's when there is one.
    QStringList allBlobNames() const;

    friend bool operator==(const ClipboardItem &, const ClipboardItem &) = default;

    void encode(ClipboardJsonWriter &writer) const;
    // Strict about "id", "content", "createdAt" and every type; absent optional keys take defaults.
    static std::optional<ClipboardItem> decode(const QJsonValue &value);
};

} // namespace orvi

// Moved as bytes, so that the history's inserts and removals are one memmove.
Q_DECLARE_TYPEINFO(orvi::ClipboardItem, Q_RELOCATABLE_TYPE);

namespace orvi {

// The upper-case hyphenated 36-character form the item JSON carries.
QString clipboardUuidText(const QUuid &id);
std::optional<QUuid> parseClipboardUuid(const QString &text);

} // namespace orvi
