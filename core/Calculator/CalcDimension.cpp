#include "core/Calculator/CalcDimension.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct DimensionRow {
    CalcDimension dimension;
    QString raw;
    QString name;
};

const std::array<DimensionRow, 8> &dimensionTable()
{
    static const std::array<DimensionRow, 8> table {{
        {CalcDimension::none, u"none"_s, u"número puro"_s},
        {CalcDimension::length, u"length"_s, u"comprimento"_s},
        {CalcDimension::mass, u"mass"_s, u"massa"_s},
        {CalcDimension::volume, u"volume"_s, u"volume"_s},
        {CalcDimension::time, u"time"_s, u"tempo"_s},
        {CalcDimension::temperature, u"temperature"_s, u"temperatura"_s},
        {CalcDimension::data, u"data"_s, u"dados"_s},
        {CalcDimension::speed, u"speed"_s, u"velocidade"_s},
    }};
    return table;
}

const DimensionRow &rowOf(CalcDimension dimension)
{
    return dimensionTable()[static_cast<std::size_t>(dimension)];
}
} // namespace

QString CalcDimensions::rawValue(CalcDimension dimension)
{
    return rowOf(dimension).raw;
}

std::optional<CalcDimension> CalcDimensions::fromRaw(const QString &raw)
{
    for (const DimensionRow &row : dimensionTable())
        if (row.raw == raw)
            return row.dimension;
    return std::nullopt;
}

QString CalcDimensions::nameWithArticle(CalcDimension dimension)
{
    return rowOf(dimension).name;
}

} // namespace orvi
