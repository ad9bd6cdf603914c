#include "core/Modules/CardSize.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<CardSize, QString>, 3> &sizeTable()
{
    static const std::array<std::pair<CardSize, QString>, 3> table {{
        {CardSize::small, u"small"_s},
        {CardSize::medium, u"medium"_s},
        {CardSize::large, u"large"_s},
    }};
    return table;
}
} // namespace

QString CardSizes::rawValue(CardSize size)
{
    for (const auto &[s, raw] : sizeTable())
        if (s == size)
            return raw;
    return {};
}

std::optional<CardSize> CardSizes::fromRaw(const QString &raw)
{
    for (const auto &[s, text] : sizeTable())
        if (text == raw)
            return s;
    return std::nullopt;
}

QList<CardSize> CardSizes::allCases()
{
    QList<CardSize> out;
    for (const auto &entry : sizeTable())
        out.append(entry.first);
    return out;
}

std::optional<CardSize> CardSizes::fromJson(const QJsonValue &value)
{
    return value.isString() ? fromRaw(value.toString()) : std::nullopt;
}

} // namespace orvi
