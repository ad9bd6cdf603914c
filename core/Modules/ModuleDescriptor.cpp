/*
 * Encodes a module descriptor as a JSON object and decodes one back. Decoding checks each key's
 * type in turn and stops at the first that fails, with a message naming that key. Permissions and
 * the card size delegate to their own JSON codecs.
 */
#include "core/Modules/ModuleDescriptor.hpp"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace orvi {

QJsonObject ModuleDescriptor::toJson() const
{
    QJsonArray kinds;
    // Each permission becomes its one-key object, in list order.
    for (const PermissionKind &kind : permissions)
        kinds.append(kind.toJson());
    return QJsonObject {
        {u"id"_s, id.toJson()},
        {u"title"_s, title},
        {u"systemImage"_s, systemImage},
        {u"permissions"_s, kinds},
        {u"enabledByDefault"_s, enabledByDefault},
        {u"preferredCardSize"_s, CardSizes::toJson(preferredCardSize)},
    };
}

std::expected<ModuleDescriptor, QString> ModuleDescriptor::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::unexpected(u"Expected an object."_s);
    const QJsonObject o = value.toObject();
    // Builds the shared error for a key that is absent or of the wrong type; an absent key reads
    // as undefined, so both cases fail the same check.
    const auto missing = [](const QString &key) {
        return std::unexpected(u"Missing or invalid value for the key "_s + key + u"."_s);
    };

    // Only the six named keys are read; any other keys in the object are ignored.
    ModuleDescriptor out;
    const auto id = ModuleID::fromJson(o.value(u"id"_s));
    if (!id)
        return missing(u"id"_s);
    out.id = *id;
    if (!o.value(u"title"_s).isString())
        return missing(u"title"_s);
    out.title = o.value(u"title"_s).toString();
    if (!o.value(u"systemImage"_s).isString())
        return missing(u"systemImage"_s);
    out.systemImage = o.value(u"systemImage"_s).toString();
    if (!o.value(u"permissions"_s).isArray())
        return missing(u"permissions"_s);
    // The first permission that fails to decode aborts the whole descriptor and passes its own
    // error on unchanged; an empty array is accepted.
    for (const QJsonValue &item : o.value(u"permissions"_s).toArray()) {
        auto kind = PermissionKind::fromJson(item);
        if (!kind)
            return std::unexpected(kind.error());
        out.permissions.append(*kind);
    }
    if (!o.value(u"enabledByDefault"_s).isBool())
        return missing(u"enabledByDefault"_s);
    out.enabledByDefault = o.value(u"enabledByDefault"_s).toBool();
    // A missing size is refused too, so the struct's medium default never applies when decoding.
    const auto size = CardSizes::fromJson(o.value(u"preferredCardSize"_s));
    if (!size)
        return missing(u"preferredCardSize"_s);
    out.preferredCardSize = *size;
    return out;
}

} // namespace orvi
