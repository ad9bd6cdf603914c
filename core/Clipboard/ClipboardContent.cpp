/*
 * Defines the three payloads of a clipboard entry and their JSON form. Every content is built by
 * the private constructor, which computes the prefixed fingerprint and folded search texts once.
 * It stores them with the payload in shared immutable Data, which all copies share. encode writes
 * an externally tagged object with the payload under "_0". decode accepts only that shape and
 * rejects the whole value on any mistyped part.
 */
#include "core/Clipboard/ClipboardContent.hpp"

#include "core/Clipboard/ClipboardJson.hpp"
#include "core/Clipboard/ClipboardTextMatch.hpp"
#include "core/Clipboard/ContentFingerprint.hpp"
#include "core/Text/EnumTable.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto contentKindTable = enumTable<ClipboardContentKind>({
    {ClipboardContentKind::text, u"text"},
    {ClipboardContentKind::image, u"image"},
    {ClipboardContentKind::files, u"files"},
});

constexpr auto displayKindTable = enumTable<ClipboardDisplayKind>({
    {ClipboardDisplayKind::text, u"text"},
    {ClipboardDisplayKind::url, u"url"},
    {ClipboardDisplayKind::image, u"image"},
    {ClipboardDisplayKind::files, u"files"},
});

// Absent gives nullopt; a present non-string clears ok without returning early, so decode checks
// both file names once after building the descriptor.
std::optional<QString> optionalString(const QJsonObject &object, const QString &key, bool &ok)
{
    const QJsonValue value = object.value(key);
    if (ClipboardJson::isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        ok = false;
    return value.toString();
}

// Tests whole UCS-4 code points, so a character outside the basic plane is not split into
// surrogate halves.
bool hasWhiteSpace(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(
        codePoints.cbegin(), codePoints.cend(), [](uint c) { return QChar::isSpace(char32_t(c)); });
}
} // namespace

QString ClipboardContentKinds::rawValue(ClipboardContentKind kind)
{
    return contentKindTable.rawValue(kind);
}

std::optional<ClipboardContentKind> ClipboardContentKinds::fromRaw(const QString &raw)
{
    return contentKindTable.fromRaw(raw);
}

QString ClipboardDisplayKinds::rawValue(ClipboardDisplayKind kind)
{
    return displayKindTable.rawValue(kind);
}

std::optional<ClipboardDisplayKind> ClipboardDisplayKinds::fromRaw(const QString &raw)
{
    return displayKindTable.fromRaw(raw);
}

QList<ClipboardDisplayKind> ClipboardDisplayKinds::allCases()
{
    return displayKindTable.allCases();
}

void ImageDescriptor::encode(ClipboardJsonWriter &writer) const
{
    writer.beginObject();
    writer.key(u"fingerprint");
    writer.string(fingerprint);
    writer.key(u"pixelWidth");
    writer.integer(pixelWidth);
    writer.key(u"pixelHeight");
    writer.integer(pixelHeight);
    writer.key(u"byteCount");
    writer.integer(byteCount);
    if (storedFileName) {
        writer.key(u"storedFileName");
        writer.string(*storedFileName);
    }
    if (thumbnailFileName) {
        writer.key(u"thumbnailFileName");
        writer.string(*thumbnailFileName);
    }
    writer.endObject();
}

std::optional<ImageDescriptor> ImageDescriptor::decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue fingerprint = object.value(u"fingerprint"_s);
    const auto width = ClipboardJson::integer(object.value(u"pixelWidth"_s));
    const auto height = ClipboardJson::integer(object.value(u"pixelHeight"_s));
    const auto bytes = ClipboardJson::integer(object.value(u"byteCount"_s));
    // The fingerprint and three integers are required; file names may be absent but must be
    // strings when present.
    if (!fingerprint.isString() || !width || !height || !bytes)
        return std::nullopt;
    bool ok = true;
    ImageDescriptor descriptor {fingerprint.toString(), *width, *height, *bytes,
        optionalString(object, u"storedFileName"_s, ok), optionalString(object, u"thumbnailFileName"_s, ok)};
    if (!ok)
        return std::nullopt;
    return descriptor;
}

ClipboardDisplayKind ClipboardContent::displayKind() const
{
    switch (kind()) {
    case Kind::text:
        // Text is the only kind whose display depends on its value.
        return looksLikeURL(*asText()) ? ClipboardDisplayKind::url : ClipboardDisplayKind::text;
    case Kind::image:
        return ClipboardDisplayKind::image;
    case Kind::files:
        return ClipboardDisplayKind::files;
    }
    return ClipboardDisplayKind::text;
}

ClipboardContent::ClipboardContent(Payload payload)
{
    // The history compares fingerprints on every copy and the search folds on every keystroke:
    // both are worked out here, once per entry.
    auto d = std::make_shared<Data>();
    d->payload = std::move(payload);
    // The variant's alternatives follow the enum's order (text, image, files), so the index is the
    // kind.
    switch (static_cast<Kind>(d->payload.index())) {
    case Kind::text: {
        const QString &text = std::get<0>(d->payload);
        d->fingerprint = u"t:"_s + ContentFingerprint::hex(text);
        d->folded.append(ClipboardTextMatch::folded(text));
        break;
    }
    case Kind::image:
        // An image reuses its descriptor's fingerprint of the stored bytes instead of hashing
        // again.
        d->fingerprint = u"i:"_s + std::get<1>(d->payload).fingerprint;
        break;
    case Kind::files: {
        const QStringList &paths = std::get<2>(d->payload);
        // The order of the paths matters, and joining with NUL keeps ["ab"] and ["a","b"] apart.
        d->fingerprint = u"f:"_s + ContentFingerprint::hex(paths.join(QChar(u'\0')));
        d->folded.reserve(paths.size());
        for (const QString &path : paths)
            d->folded.append(ClipboardTextMatch::folded(path));
        break;
    }
    }
    // The cached hash lets sameFingerprint skip most string comparisons between differing
    // contents.
    d->fingerprintHash = qHash(d->fingerprint);
    m_d = std::move(d);
}

QStringList ClipboardContent::blobNames() const
{
    QStringList names;
    if (const ImageDescriptor *image = asImage()) {
        if (image->storedFileName)
            names.append(*image->storedFileName);
        if (image->thumbnailFileName)
            names.append(*image->thumbnailFileName);
    }
    return names;
}

bool ClipboardContent::looksLikeURL(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || hasWhiteSpace(trimmed))
        return false;
    const QString lower = trimmed.toLower();
    for (const QString &prefix : {u"http://"_s, u"https://"_s, u"ftp://"_s, u"mailto:"_s}) {
        if (lower.startsWith(prefix))
            return UserText::characterCount(lower) > prefix.size();
    }
    return false;
}

void ClipboardContent::encode(ClipboardJsonWriter &writer) const
{
    writer.beginObject();
    // The outer key is the kind's raw name, e.g. {"files":{"_0":["/a","/b"]}}.
    writer.key(ClipboardContentKinds::rawValue(kind()));
    writer.beginObject();
    writer.key(u"_0");
    switch (kind()) {
    case Kind::text:
        writer.string(*asText());
        break;
    case Kind::image:
        asImage()->encode(writer);
        break;
    case Kind::files:
        writer.beginArray();
        for (const QString &path : *asFiles())
            writer.string(path);
        writer.endArray();
        break;
    }
    writer.endObject();
    writer.endObject();
}

std::optional<ClipboardContent> ClipboardContent::decode(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<Kind> found;
    // Every kind is checked, so an object with both "text" and "image" keys is rejected rather
    // than read as the first.
    for (const Kind kind : contentKindTable.allCases()) {
        if (!object.contains(contentKindTable.rawValue(kind)))
            continue;
        if (found)
            return std::nullopt;
        found = kind;
    }
    if (!found)
        return std::nullopt;
    const QJsonValue box = object.value(ClipboardContentKinds::rawValue(*found));
    if (!box.isObject())
        return std::nullopt;
    const QJsonValue payload = box.toObject().value(u"_0"_s);
    switch (*found) {
    case Kind::text:
        if (!payload.isString())
            return std::nullopt;
        // Rebuilt through the factories, so the fingerprint and folded texts are recomputed, never
        // read from JSON.
        return text(payload.toString());
    case Kind::image: {
        const auto descriptor = ImageDescriptor::decode(payload);
        if (!descriptor)
            return std::nullopt;
        return image(*descriptor);
    }
    case Kind::files: {
        if (!payload.isArray())
            return std::nullopt;
        QStringList paths;
        // One non-string path rejects the whole list; an empty array is accepted.
        for (const QJsonValue &path : payload.toArray()) {
            if (!path.isString())
                return std::nullopt;
            paths.append(path.toString());
        }
        return files(paths);
    }
    }
    return std::nullopt;
}

} // namespace orvi
