/*
 * Converts between a clipboard history and the versioned snapshot JSON. encoded writes version,
 * savedAt, policy and items in that order through ClipboardJsonWriter. decode reads them back with
 * the strict ClipboardJson readers and fails as a whole at the first bad part. fromHistory and
 * makeHistory move data between the snapshot and a ClipboardHistory.
 */
#include "core/Clipboard/ClipboardSnapshot.hpp"

#include "core/Clipboard/ClipboardJson.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace orvi {

QString ClipboardSnapshotError::text() const
{
    if (kind == Kind::newerVersion)
        return u"newerVersion("_s + QString::number(version) + u')';
    return u"corrupt"_s;
}

// Always stamps currentVersion, whatever version the history was read from.
ClipboardSnapshot ClipboardSnapshot::fromHistory(const ClipboardHistory &history, const QDateTime &savedAt)
{
    return {currentVersion, savedAt, history.policy, history.items()};
}

ClipboardHistory ClipboardSnapshot::makeHistory() const
{
    return ClipboardHistory(policy, items);
}

// The writer keeps insertion order, so the keys come out exactly in this order.
std::expected<QByteArray, QString> ClipboardSnapshot::encoded() const
{
    ClipboardJsonWriter writer;
    writer.beginObject();
    writer.key(u"version");
    writer.integer(version);
    writer.key(u"savedAt");
    writer.date(savedAt);
    writer.key(u"policy");
    policy.encode(writer);
    writer.key(u"items");
    writer.beginArray();
    for (const ClipboardItem &item : items)
        item.encode(writer);
    writer.endArray();
    writer.endObject();
    // The failed flag is checked only after the document is closed; any non-finite number anywhere
    // in the policy or the items fails the whole encoding.
    if (writer.failed())
        return std::unexpected(u"valor sem forma JSON (número não finito)"_s);
    return writer.bytes();
}

// The version is read before every other field, so a document from a newer format reports
// newerVersion even when its other fields no longer match this layout.
std::expected<ClipboardSnapshot, ClipboardSnapshotError> ClipboardSnapshot::decode(const QByteArray &json)
{
    const auto corrupt = std::unexpected(ClipboardSnapshotError::corrupt());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return corrupt;
    const QJsonObject object = document.object();
    // A version that is missing, not a number or not whole, e.g. 1.5, makes the document corrupt.
    const auto version = ClipboardJson::integer(object.value(u"version"_s));
    if (!version)
        return corrupt;
    if (*version > currentVersion)
        return std::unexpected(ClipboardSnapshotError::newerVersion(*version));

    ClipboardSnapshot snapshot;
    snapshot.version = *version;
    const auto savedAt = ClipboardJson::date(object.value(u"savedAt"_s));
    const auto policy = ClipboardPolicy::decode(object.value(u"policy"_s));
    const QJsonValue items = object.value(u"items"_s);
    // All three fields are required; a missing savedAt, a bad policy or items that are not an
    // array each make the document corrupt.
    if (!savedAt || !policy || !items.isArray())
        return corrupt;
    snapshot.savedAt = *savedAt;
    snapshot.policy = *policy;
    const QJsonArray array = items.toArray();
    snapshot.items.reserve(array.size());
    // One undecodable item rejects the whole snapshot instead of dropping that item.
    for (const QJsonValue &value : array) {
        auto item = ClipboardItem::decode(value);
        if (!item)
            return corrupt;
        snapshot.items.append(std::move(*item));
    }
    return snapshot;
}

} // namespace orvi
