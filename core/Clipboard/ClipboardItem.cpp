/*
 * Creates a history entry, lists its blob names and converts it to and from JSON. encode writes
 * the keys in a fixed order through ClipboardJsonWriter and leaves out the source names and video
 * details when they are absent. decode reads them back and rejects the whole entry when a required
 * key is missing or any present key has the wrong type; absent optional keys keep their defaults.
 * Ids travel as 36-character upper-case hyphenated text, which parseClipboardUuid checks character
 * by character before QUuid parses it.
 */
#include "core/Clipboard/ClipboardItem.hpp"

#include "core/Clipboard/ClipboardJson.hpp"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace orvi {

ClipboardItem ClipboardItem::make(const QUuid &id, const ClipboardContent &content,
    const QDateTime &createdAt, const std::optional<QString> &sourceBundleID,
    const std::optional<QString> &sourceAppName, bool isPinned, ClipboardOrigin origin)
{
    return ClipboardItem {
        id, content, createdAt, createdAt, 1, sourceBundleID, sourceAppName, isPinned, origin, {}};
}

QStringList ClipboardItem::allBlobNames() const
{
    QStringList names = content.blobNames();
    if (videoInfo && videoInfo->thumbnailFileName)
        names.append(*videoInfo->thumbnailFileName);
    return names;
}

QString clipboardUuidText(const QUuid &id)
{
    // toUpper turns the hex letters of the braceless form to upper case.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseClipboardUuid(const QString &text)
{
    // Accepts exactly 36 characters with hyphens at 8, 13, 18 and 23 and hex digits everywhere
    // else, so braced or unhyphenated forms are refused; either letter case passes.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hexDigit
            = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphenPlace ? c != u'-' : !hexDigit)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

void ClipboardItem::encode(ClipboardJsonWriter &writer) const
{
    writer.beginObject();
    writer.key(u"id");
    writer.string(clipboardUuidText(id));
    writer.key(u"content");
    content.encode(writer);
    writer.key(u"createdAt");
    writer.date(createdAt);
    writer.key(u"lastCopiedAt");
    writer.date(lastCopiedAt);
    writer.key(u"copyCount");
    writer.integer(copyCount);
    if (sourceBundleID) {
        writer.key(u"sourceBundleID");
        writer.string(*sourceBundleID);
    }
    if (sourceAppName) {
        writer.key(u"sourceAppName");
        writer.string(*sourceAppName);
    }
    writer.key(u"isPinned");
    writer.boolean(isPinned);
    writer.key(u"origin");
    // The origin is always written, even for a plain copy.
    writer.string(ClipboardOrigins::rawValue(origin));
    if (videoInfo) {
        writer.key(u"videoInfo");
        videoInfo->encode(writer);
    }
    writer.endObject();
}

std::optional<ClipboardItem> ClipboardItem::decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ClipboardItem item;

    const QJsonValue id = object.value(u"id"_s);
    if (!id.isString())
        return std::nullopt;
    const auto uuid = parseClipboardUuid(id.toString());
    if (!uuid)
        return std::nullopt;
    item.id = *uuid;

    const auto content = ClipboardContent::decode(object.value(u"content"_s));
    if (!content)
        return std::nullopt;
    item.content = *content;

    const auto createdAt = ClipboardJson::date(object.value(u"createdAt"_s));
    if (!createdAt)
        return std::nullopt;
    item.createdAt = *createdAt;

    const QJsonValue lastCopied = object.value(u"lastCopiedAt"_s);
    // An absent lastCopiedAt falls back to createdAt, which is why createdAt is read first.
    if (ClipboardJson::isAbsent(lastCopied)) {
        item.lastCopiedAt = item.createdAt;
    } else {
        const auto date = ClipboardJson::date(lastCopied);
        if (!date)
            return std::nullopt;
        item.lastCopiedAt = *date;
    }

    const QJsonValue count = object.value(u"copyCount"_s);
    // An absent count keeps the default of 1.
    if (!ClipboardJson::isAbsent(count)) {
        const auto number = ClipboardJson::integer(count);
        if (!number)
            return std::nullopt;
        item.copyCount = *number;
    }

    // Both optional strings share one check, and each pointer writes straight into item.
    for (const auto &[key, field] : {std::pair {u"sourceBundleID"_s, &item.sourceBundleID},
             std::pair {u"sourceAppName"_s, &item.sourceAppName}}) {
        const QJsonValue text = object.value(key);
        if (ClipboardJson::isAbsent(text))
            continue;
        if (!text.isString())
            return std::nullopt;
        *field = text.toString();
    }

    const QJsonValue pinned = object.value(u"isPinned"_s);
    // An absent pin leaves the entry unpinned.
    if (!ClipboardJson::isAbsent(pinned)) {
        if (!pinned.isBool())
            return std::nullopt;
        item.isPinned = pinned.toBool();
    }

    const QJsonValue origin = object.value(u"origin"_s);
    if (!ClipboardJson::isAbsent(origin)) {
        // A non-string value or an unknown raw origin fails the whole entry.
        const auto parsed = origin.isString() ? ClipboardOrigins::fromRaw(origin.toString()) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        item.origin = *parsed;
    }

    const QJsonValue video = object.value(u"videoInfo"_s);
    if (!ClipboardJson::isAbsent(video)) {
        // A videoInfo that is present but does not decode fails the whole entry instead of being
        // dropped.
        item.videoInfo = ClipboardVideoInfo::decode(video);
        if (!item.videoInfo)
            return std::nullopt;
    }
    return item;
}

} // namespace orvi
