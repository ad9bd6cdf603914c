/*
 * Maps each card size to and from its stored text through one table, so encoding and decoding
 * cannot drift apart.
 */
#include "core/Modules/CardSize.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
constexpr auto sizeTable = enumTable<CardSize>({
    {CardSize::small, u"small"},
    {CardSize::medium, u"medium"},
    {CardSize::large, u"large"},
});
} // namespace

QString CardSizes::rawValue(CardSize size)
{
    return sizeTable.rawValue(size);
}

std::optional<CardSize> CardSizes::fromRaw(const QString &raw)
{
    return sizeTable.fromRaw(raw);
}

QList<CardSize> CardSizes::allCases()
{
    return sizeTable.allCases();
}

std::optional<CardSize> CardSizes::fromJson(const QJsonValue &value)
{
    // A non-string JSON value or an unknown text decodes to none rather than to a default size.
    return value.isString() ? fromRaw(value.toString()) : std::nullopt;
}

} // namespace orvi
