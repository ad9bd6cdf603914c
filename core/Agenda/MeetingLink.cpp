/*
 * Converts meeting providers to and from their display names through one shared table. It writes a
 * link as a JSON object and reads one back; reading fails outright instead of filling in defaults.
 */
#include "core/Agenda/MeetingLink.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The display names are also the stored form, so renaming one here stops links already saved under
// the old name from decoding.
constexpr auto kProviders = enumTable<MeetingProvider>({
    {MeetingProvider::googleMeet, u"Google Meet"},
    {MeetingProvider::zoom, u"Zoom"},
    {MeetingProvider::teams, u"Microsoft Teams"},
});
} // namespace

QString MeetingProviders::rawValue(MeetingProvider provider)
{
    return kProviders.rawValue(provider);
}

std::optional<MeetingProvider> MeetingProviders::fromRaw(QStringView raw)
{
    return kProviders.fromRaw(raw);
}

QJsonObject MeetingLink::toJson() const
{
    return {{u"provider"_s, MeetingProviders::rawValue(provider)}, {u"url"_s, url}, {u"field"_s, field}};
}

std::optional<MeetingLink> MeetingLink::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue provider = object.value(u"provider"_s);
    const QJsonValue url = object.value(u"url"_s);
    const QJsonValue field = object.value(u"field"_s);
    // The lookups run before the object check. On a non-object value, toObject gives an empty
    // object, so every lookup is undefined and the check still rejects it.
    if (!value.isObject() || !provider.isString() || !url.isString() || !field.isString())
        return std::nullopt;
    const std::optional<MeetingProvider> kind = MeetingProviders::fromRaw(provider.toString());
    if (!kind)
        return std::nullopt;
    return MeetingLink {*kind, url.toString(), field.toString()};
}

} // namespace orvi
