/*
 * Gives each calculator dimension a stored raw name and the Portuguese phrase that error messages
 * use, from one enum table.
 */
#include "core/Calculator/CalcDimension.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
// Raw values are the enumerator names; the texts are what CalcError puts into its combine and
// convert sentences.
constexpr auto dimensionTable = enumTable<CalcDimension>({
    {CalcDimension::none, u"none", u"número puro"},
    {CalcDimension::length, u"length", u"comprimento"},
    {CalcDimension::mass, u"mass", u"massa"},
    {CalcDimension::volume, u"volume", u"volume"},
    {CalcDimension::time, u"time", u"tempo"},
    {CalcDimension::temperature, u"temperature", u"temperatura"},
    {CalcDimension::data, u"data", u"dados"},
    {CalcDimension::speed, u"speed", u"velocidade"},
});
} // namespace

QString CalcDimensions::rawValue(CalcDimension dimension)
{
    return dimensionTable.rawValue(dimension);
}

std::optional<CalcDimension> CalcDimensions::fromRaw(const QString &raw)
{
    return dimensionTable.fromRaw(raw);
}

QString CalcDimensions::nameWithArticle(CalcDimension dimension)
{
    return dimensionTable.text(dimension);
}

} // namespace orvi
