/*
 * Writes a video's details as one JSON object through the project's writer and reads them back
 * from a parsed QJsonValue. Encoding emits fileName first and then only the optional fields that
 * hold a value. Decoding rejects the whole record on a non-object, a missing or non-string name,
 * or any present optional field of the wrong type.
 */
#include "core/Clipboard/ClipboardVideoInfo.hpp"

#include "core/Clipboard/ClipboardJson.hpp"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace orvi {

void ClipboardVideoInfo::encode(ClipboardJsonWriter &writer) const
{
    writer.beginObject();
    writer.key(u"fileName");
    writer.string(fileName);
    if (byteCount) {
        writer.key(u"byteCount");
        writer.integer(*byteCount);
    }
    if (durationSeconds) {
        writer.key(u"durationSeconds");
        writer.number(*durationSeconds);
    }
    if (thumbnailFileName) {
        writer.key(u"thumbnailFileName");
        writer.string(*thumbnailFileName);
    }
    writer.endObject();
}

std::optional<ClipboardVideoInfo> ClipboardVideoInfo::decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ClipboardVideoInfo info;
    const QJsonValue name = object.value(u"fileName"_s);
    if (!name.isString())
        return std::nullopt;
    info.fileName = name.toString();

    const QJsonValue bytes = object.value(u"byteCount"_s);
    if (!ClipboardJson::isAbsent(bytes)) {
        // The byte count is read through ClipboardJson::integer; when that yields nothing for a
        // present value, the record fails instead of dropping the field.
        info.byteCount = ClipboardJson::integer(bytes);
        if (!info.byteCount)
            return std::nullopt;
    }
    const QJsonValue duration = object.value(u"durationSeconds"_s);
    if (!ClipboardJson::isAbsent(duration)) {
        // A present duration must be a JSON number; a string such as "12" fails the record.
        if (!duration.isDouble())
            return std::nullopt;
        info.durationSeconds = duration.toDouble();
    }
    const QJsonValue thumbnail = object.value(u"thumbnailFileName"_s);
    if (!ClipboardJson::isAbsent(thumbnail)) {
        if (!thumbnail.isString())
            return std::nullopt;
        info.thumbnailFileName = thumbnail.toString();
    }
    return info;
}

} // namespace orvi
