/*
 * Builds the unit lookup once from a row table, maps typed words to the form it is keyed by, spots
 * bit spellings, and pairs lengths with speeds. Each row gives one unit and every word that
 * selects it. Within a dimension, the unit with factor 1 and offset 0 (m, g, l, s, K, B, m/s) is
 * the one the other factors are written against; only temperatures carry offsets. `unit` looks
 * only in the finished table, so callers must pass words through `normalize` first.
 */
#include "core/Calculator/CalcCatalog.hpp"

#include "core/Text/UserText.hpp"

#include <QList>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// One unit and all the normalized words that select it.
struct UnitRow {
    CalcUnit unit;
    std::initializer_list<const char16_t *> words;
};

QHash<QString, CalcUnit> buildTable()
{
    using D = CalcDimension;
    // Words must already be in `normalize` form (lowercase, no diacritics, such as "quilometro"
    // and "galao"), or no typed word can reach them; the display names may keep accents, as "nós"
    // does.
    const std::initializer_list<UnitRow> rows {
        {{u"mm"_s, D::length, 0.001, 0}, {u"mm", u"milimetro", u"milimetros"}},
        {{u"cm"_s, D::length, 0.01, 0}, {u"cm", u"centimetro", u"centimetros"}},
        {{u"m"_s, D::length, 1, 0}, {u"m", u"metro", u"metros"}},
        {{u"km"_s, D::length, 1000, 0}, {u"km", u"quilometro", u"quilometros"}},
        {{u"pol"_s, D::length, 0.0254, 0}, {u"in", u"pol", u"polegada", u"polegadas"}},
        {{u"ft"_s, D::length, 0.3048, 0}, {u"ft", u"pe", u"pes"}},
        {{u"yd"_s, D::length, 0.9144, 0}, {u"yd", u"jarda", u"jardas"}},
        {{u"milhas"_s, D::length, 1609.344, 0}, {u"mi", u"milha", u"milhas"}},
        {{u"mg"_s, D::mass, 0.001, 0}, {u"mg", u"miligrama", u"miligramas"}},
        {{u"g"_s, D::mass, 1, 0}, {u"g", u"grama", u"gramas"}},
        {{u"kg"_s, D::mass, 1000, 0}, {u"kg", u"quilo", u"quilos", u"quilograma", u"quilogramas"}},
        {{u"t"_s, D::mass, 1000000, 0}, {u"t", u"ton", u"tonelada", u"toneladas"}},
        {{u"lb"_s, D::mass, 453.59237, 0}, {u"lb", u"lbs", u"libra", u"libras"}},
        {{u"oz"_s, D::mass, 28.349523125, 0}, {u"oz", u"onca", u"oncas"}},
        {{u"ml"_s, D::volume, 0.001, 0}, {u"ml", u"mililitro", u"mililitros"}},
        {{u"cl"_s, D::volume, 0.01, 0}, {u"cl", u"centilitro", u"centilitros"}},
        {{u"l"_s, D::volume, 1, 0}, {u"l", u"litro", u"litros"}},
        {{u"gal"_s, D::volume, 3.785411784, 0}, {u"gal", u"galao", u"galoes"}},
        {{u"ms"_s, D::time, 0.001, 0}, {u"ms", u"milissegundo", u"milissegundos"}},
        {{u"s"_s, D::time, 1, 0}, {u"s", u"seg", u"segundo", u"segundos"}},
        {{u"min"_s, D::time, 60, 0}, {u"min", u"minuto", u"minutos"}},
        {{u"h"_s, D::time, 3600, 0}, {u"h", u"hr", u"hora", u"horas"}},
        {{u"dias"_s, D::time, 86400, 0}, {u"d", u"dia", u"dias"}},
        {{u"semanas"_s, D::time, 604800, 0}, {u"sem", u"semana", u"semanas"}},
        {{u"°C"_s, D::temperature, 1, 273.15}, {u"c", u"celsius"}},
        {{u"°F"_s, D::temperature, 0.5555555555555556, 255.3722222222222}, {u"f", u"fahrenheit"}},
        {{u"K"_s, D::temperature, 1, 0}, {u"k", u"kelvin"}},
        {{u"B"_s, D::data, 1, 0}, {u"b", u"byte", u"bytes"}},
        {{u"KB"_s, D::data, 1e3, 0}, {u"kb"}},
        {{u"MB"_s, D::data, 1e6, 0}, {u"mb"}},
        {{u"GB"_s, D::data, 1e9, 0}, {u"gb"}},
        {{u"TB"_s, D::data, 1e12, 0}, {u"tb"}},
        {{u"PB"_s, D::data, 1e15, 0}, {u"pb"}},
        {{u"KiB"_s, D::data, 1024.0, 0}, {u"kib"}},
        {{u"MiB"_s, D::data, 1048576.0, 0}, {u"mib"}},
        {{u"GiB"_s, D::data, 1073741824.0, 0}, {u"gib"}},
        {{u"TiB"_s, D::data, 1099511627776.0, 0}, {u"tib"}},
        {{u"PiB"_s, D::data, 1125899906842624.0, 0}, {u"pib"}},
        {{u"m/s"_s, D::speed, 1, 0}, {u"m/s"}},
        {{u"km/h"_s, D::speed, 0.2777777777777778, 0}, {u"km/h", u"kmh"}},
        {{u"mph"_s, D::speed, 0.44704, 0}, {u"mph"}},
        {{u"nós"_s, D::speed, 0.5144444444444445, 0}, {u"kn", u"nos"}},
    };
    QHash<QString, CalcUnit> table;
    // A word listed in two rows would map to the later row, because insert replaces.
    for (const UnitRow &row : rows)
        for (const char16_t *word : row.words)
            table.insert(QString::fromUtf16(word), row.unit);
    return table;
}

bool isDegreeSign(QChar c)
{
    // The masculine ordinal sign is accepted as a degree sign as well.
    return c == u'°' || c == u'º';
}
} // namespace

const QHash<QString, CalcUnit> &CalcCatalog::table()
{
    // Built on first use; function-local static initialization happens once, even with concurrent
    // callers.
    static const QHash<QString, CalcUnit> units = buildTable();
    return units;
}

std::optional<CalcUnit> CalcCatalog::unit(const QString &key)
{
    const auto found = table().constFind(key);
    if (found == table().constEnd())
        return std::nullopt;
    return *found;
}

QString CalcCatalog::normalize(QStringView word)
{
    qsizetype start = 0;
    // Every leading degree sign is dropped ("°°C" gives "c"); signs later in the word stay.
    while (start < word.size() && isDegreeSign(word[start]))
        ++start;
    const QStringView rest = word.sliced(start);

    // Pure ASCII only needs lowercasing: "KM" gives "km".
    bool ascii = true;
    for (const QChar c : rest)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return rest.toString().toLower();

    // Canonical decomposition only: compatibility forms ("ª", ligatures) are not the same word.
    return UserText::foldedWithoutMarks(rest, QString::NormalizationForm_D);
}

bool CalcCatalog::isBitsSpelling(QStringView word)
{
    // Case matters here: "Mb" is refused as bits, while "MB" and "mb" are not, because "mb"
    // normalizes to megabytes.
    if (word.size() == 2 && word[1] == u'b') {
        const QChar first = word[0];
        if (first == u'K' || first == u'M' || first == u'G' || first == u'T' || first == u'P')
            return true;
    }
    // "bit" and "bits" are refused in any case.
    return word.compare(u"bit", Qt::CaseInsensitive) == 0 || word.compare(u"bits", Qt::CaseInsensitive) == 0;
}

CalcUnit CalcCatalog::lengthUnit(const std::optional<CalcUnit> &speed)
{
    // Compares whole units through optional equality; none, or any other unit, falls through to
    // metres. The keys dereferenced here are all words in the table.
    if (speed == unit(u"km/h"_s))
        return *unit(u"km"_s);
    if (speed == unit(u"mph"_s))
        return *unit(u"milhas"_s);
    return *unit(u"m"_s);
}

CalcUnit CalcCatalog::speedUnit(const std::optional<CalcUnit> &length)
{
    if (length == unit(u"km"_s))
        return *unit(u"km/h"_s);
    if (length == unit(u"milhas"_s))
        return *unit(u"mph"_s);
    return *unit(u"m/s"_s);
}

} // namespace orvi
