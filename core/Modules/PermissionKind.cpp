#include "core/Modules/PermissionKind.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct TagInfo {
    PermissionKind::Tag tag;
    QString name;
    QString valueLabel; // the key of the labelled value; empty when the tag carries none
};

const std::array<TagInfo, 5> &tagTable()
{
    static const std::array<TagInfo, 5> table {{
        {PermissionKind::Tag::accessibility, u"accessibility"_s, {}},
        {PermissionKind::Tag::calendar, u"calendar"_s, {}},
        {PermissionKind::Tag::automation, u"automation"_s, u"bundleID"_s},
        {PermissionKind::Tag::folder, u"folder"_s, u"name"_s},
        {PermissionKind::Tag::pasteboard, u"pasteboard"_s, {}},
    }};
    return table;
}

const TagInfo &infoOf(PermissionKind::Tag tag)
{
    for (const TagInfo &info : tagTable())
        if (info.tag == tag)
            return info;
    return tagTable().front();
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
    const TagInfo &info = infoOf(tag);
    QJsonObject labelled;
    if (!info.valueLabel.isEmpty())
        labelled.insert(info.valueLabel, value);
    return QJsonObject {{info.name, labelled}};
}

std::expected<PermissionKind, QString> PermissionKind::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::unexpected(u"Expected an object."_s);
    const QJsonObject object = json.toObject();
    if (object.size() != 1)
        return std::unexpected(u"Invalid number of keys found, expected one."_s);
    const QString name = object.begin().key();
    const QJsonValue payload = object.begin().value();
    for (const TagInfo &info : tagTable()) {
        if (info.name != name)
            continue;
        if (!payload.isObject())
            return std::unexpected(u"Expected an object for the case "_s + name + u"."_s);
        if (info.valueLabel.isEmpty())
            return PermissionKind {info.tag, {}};
        const QJsonValue labelled = payload.toObject().value(info.valueLabel);
        if (!labelled.isString())
            return std::unexpected(u"Missing string value for the key "_s + info.valueLabel + u"."_s);
        return PermissionKind {info.tag, labelled.toString()};
    }
    return std::unexpected(u"No case named "_s + name + u"."_s);
}

} // namespace orvi
