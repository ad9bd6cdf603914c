/*
 * Converts lyrics-service JSON to LRCLIBTrack records and back. fromJson requires an integral "id"
 * and reads every other member through readOptional with a type-specific reader. A missing or null
 * member stays empty, while a wrongly typed one rejects the whole record with a short description.
 * decodeTrack and decodeTracks parse the body, check for an object or an array, and wrap any
 * failure as an LRCLIBError of kind decoding. A list fails as a whole on its first bad item, and
 * the error names that item's index.
 */
#include "core/LRCLIB/LRCLIBTrack.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// A JSON number that is a whole number a 64-bit integer holds exactly.
std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Non-finite values, fractions such as 12.5 and magnitudes above 9.007199254740992e15 (2^53)
    // are refused; 42.0 gives 42.
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) > 9.007199254740992e15)
        return std::nullopt;
    return qint64(d);
}

// Missing or null gives an absent field; another JSON type fails the record.
template <typename T, typename Read>
bool readOptional(const QJsonObject &object, QLatin1StringView key, std::optional<T> &field, Read read)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    // The reader yields nothing for a present value of the wrong type; the field is assigned only
    // on success, and false lets the caller name the key in its error.
    std::optional<T> read_ = read(value);
    if (!read_)
        return false;
    field = std::move(read_);
    return true;
}

std::optional<QString> asText(const QJsonValue &v)
{
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}
std::optional<double> asNumber(const QJsonValue &v)
{
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}
std::optional<bool> asBool(const QJsonValue &v)
{
    return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
}

} // namespace

std::expected<LRCLIBTrack, QString> LRCLIBTrack::fromJson(const QJsonObject &object)
{
    LRCLIBTrack track;
    const auto id = jsonInteger(object.value("id"_L1));
    if (!id)
        return std::unexpected(u"\"id\" ausente ou não inteiro"_s);
    track.id = *id;
    // A table of member pointers lets one loop read all five text members and put the failing key
    // into the error message.
    const struct {
        QLatin1StringView key;
        std::optional<QString> LRCLIBTrack::*field;
    } texts[] = {{"trackName"_L1, &LRCLIBTrack::trackName}, {"artistName"_L1, &LRCLIBTrack::artistName},
        {"albumName"_L1, &LRCLIBTrack::albumName}, {"plainLyrics"_L1, &LRCLIBTrack::plainLyrics},
        {"syncedLyrics"_L1, &LRCLIBTrack::syncedLyrics}};
    for (const auto &t : texts)
        if (!readOptional(object, t.key, track.*(t.field), asText))
            return std::unexpected(u"\"%1\" não é texto"_s.arg(t.key));
    if (!readOptional(object, "duration"_L1, track.duration, asNumber))
        return std::unexpected(u"\"duration\" não é número"_s);
    if (!readOptional(object, "instrumental"_L1, track.instrumental, asBool))
        return std::unexpected(u"\"instrumental\" não é booleano"_s);
    if (!readOptional(object, "hasWordSync"_L1, track.hasWordSync, asBool))
        return std::unexpected(u"\"hasWordSync\" não é booleano"_s);
    return track;
}

QJsonObject LRCLIBTrack::toJson() const
{
    // The id is stored as a JSON double, so ids that fromJson accepts come back exactly.
    QJsonObject object {{"id"_L1, double(id)}};
    // Empty optionals are skipped rather than written as null; fromJson reads a missing key as
    // empty, so for accepted ids a track comes back unchanged through toJson and then fromJson.
    const auto put = [&](QLatin1StringView key, const auto &field) {
        if (field)
            object.insert(key, *field);
    };
    put("trackName"_L1, trackName);
    put("artistName"_L1, artistName);
    put("albumName"_L1, albumName);
    put("duration"_L1, duration);
    put("instrumental"_L1, instrumental);
    put("hasWordSync"_L1, hasWordSync);
    put("plainLyrics"_L1, plainLyrics);
    put("syncedLyrics"_L1, syncedLyrics);
    return object;
}

namespace LRCLIBDecoding {

namespace {

std::expected<QJsonDocument, LRCLIBError> parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A syntax error carries Qt's own error text after a fixed prefix; the caller still has to
    // check whether the document is an object or an array.
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(LRCLIBError::decoding(u"JSON inválido: "_s + error.errorString()));
    return document;
}

} // namespace

std::expected<LRCLIBTrack, LRCLIBError> decodeTrack(const QByteArray &body)
{
    const auto document = parse(body);
    if (!document)
        return std::unexpected(document.error());
    if (!document->isObject())
        return std::unexpected(LRCLIBError::decoding(u"esperado um objeto"_s));
    const auto track = LRCLIBTrack::fromJson(document->object());
    if (!track)
        return std::unexpected(LRCLIBError::decoding(track.error()));
    return *track;
}

std::expected<QList<LRCLIBTrack>, LRCLIBError> decodeTracks(const QByteArray &body)
{
    const auto document = parse(body);
    if (!document)
        return std::unexpected(document.error());
    if (!document->isArray())
        return std::unexpected(LRCLIBError::decoding(u"esperada uma lista"_s));
    QList<LRCLIBTrack> tracks;
    const QJsonArray array = document->array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue item = array.at(i);
        // A non-object item gets a made-up error, so every failure shares the same form: the
        // item's index, then the reason.
        const auto track = item.isObject()
            ? LRCLIBTrack::fromJson(item.toObject())
            : std::expected<LRCLIBTrack, QString>(std::unexpect, u"não é objeto"_s);
        if (!track)
            return std::unexpected(LRCLIBError::decoding(u"item %1: %2"_s.arg(i).arg(track.error())));
        tracks.append(*track);
    }
    return tracks;
}

} // namespace LRCLIBDecoding

} // namespace orvi
