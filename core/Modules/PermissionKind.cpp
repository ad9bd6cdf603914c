/*
 * Converts a permission kind to and from a one-key JSON object. The key is the tag's name, and the
 * value is an object holding the carried value under a per-tag label. Also names each kind in
 * Portuguese for display. The tag table and valueLabel together decide the shape, so both must be
 * extended when a tag is added.
 */
#include "core/Modules/PermissionKind.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto tagTable = enumTable<PermissionKind::Tag>({
    {PermissionKind::Tag::accessibility, u"accessibility"},
    {PermissionKind::Tag::calendar, u"calendar"},
    {PermissionKind::Tag::automation, u"automation"},
    {PermissionKind::Tag::folder, u"folder"},
    {PermissionKind::Tag::pasteboard, u"pasteboard"},
});

// The key of the value a case carries; empty when it carries none.
QString valueLabel(PermissionKind::Tag tag)
{
    // Only automation and folder carry a value. The other tags give an empty label, which toJson
    // and fromJson read as having no payload key.
    switch (tag) {
    case PermissionKind::Tag::automation:
        return u"bundleID"_s;
    case PermissionKind::Tag::folder:
        return u"name"_s;
    case PermissionKind::Tag::accessibility:
    case PermissionKind::Tag::calendar:
    case PermissionKind::Tag::pasteboard:
        return {};
    }
    // Reached only for a value outside the enum.
    return {};
}
} // namespace

QString PermissionKind::portugueseName() const
{
    switch (tag) {
    case Tag::accessibility:
        return u"Acessibilidade"_s;
    case Tag::calendar:
        return u"Calendários"_s;
    case Tag::automation:
        // The carried bundle id or folder name is appended as it is, unchecked.
        return u"Automação ("_s + value + u")"_s;
    case Tag::folder:
        return u"Pasta "_s + value;
    case Tag::pasteboard:
        return u"Área de transferência"_s;
    }
    return {};
}

QJsonObject PermissionKind::toJson() const
{
    const QString label = valueLabel(tag);
    QJsonObject labelled;
    // Tags without a label still get an empty object, never null, so fromJson's object check
    // accepts them.
    if (!label.isEmpty())
        labelled.insert(label, value);
    return QJsonObject {{tagTable.rawValue(tag), labelled}};
}

std::expected<PermissionKind, QString> PermissionKind::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::unexpected(u"Expected an object."_s);
    const QJsonObject object = json.toObject();
    // Exactly one key is required; an empty object, or one with extra keys, is refused.
    if (object.size() != 1)
        return std::unexpected(u"Invalid number of keys found, expected one."_s);
    const QString name = object.begin().key();
    const QJsonValue payload = object.begin().value();
    const std::optional<Tag> tag = tagTable.fromRaw(name);
    if (!tag)
        return std::unexpected(u"No case named "_s + name + u"."_s);
    if (!payload.isObject())
        return std::unexpected(u"Expected an object for the case "_s + name + u"."_s);
    const QString label = valueLabel(*tag);
    // For value-less tags the payload's contents are ignored, so {"calendar":{"x":1}} still
    // decodes.
    if (label.isEmpty())
        return PermissionKind {*tag, {}};
    const QJsonValue labelled = payload.toObject().value(label);
    // A missing label key reads as undefined and fails this check, just like a non-string value.
    if (!labelled.isString())
        return std::unexpected(u"Missing string value for the key "_s + label + u"."_s);
    return PermissionKind {*tag, labelled.toString()};
}

} // namespace orvi
