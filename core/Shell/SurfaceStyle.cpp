#include "core/Shell/SurfaceStyle.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
template <typename E> struct Entry {
    E value;
    QString raw;
    QString title;
};

const std::array<Entry<SurfaceStylePreference>, 3> &styleTable()
{
    static const std::array<Entry<SurfaceStylePreference>, 3> table {{
        {SurfaceStylePreference::automatic, u"automatic"_s, u"Automático (material no Linux)"_s},
        {SurfaceStylePreference::material, u"material"_s, u"Material"_s},
        {SurfaceStylePreference::solid, u"solid"_s, u"Preto sólido"_s},
    }};
    return table;
}

const std::array<Entry<ClosedSurfacePreference>, 2> &closedTable()
{
    static const std::array<Entry<ClosedSurfacePreference>, 2> table {{
        {ClosedSurfacePreference::solidBlack, u"solidBlack"_s, u"Preto (padrão)"_s},
        {ClosedSurfacePreference::matchPanel, u"matchPanel"_s, u"Igual ao painel"_s},
    }};
    return table;
}

template <typename E, size_t N> const Entry<E> *find(const std::array<Entry<E>, N> &table, E value)
{
    for (const Entry<E> &entry : table)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

template <typename E, size_t N>
std::optional<E> parse(const std::array<Entry<E>, N> &table, const QString &raw)
{
    for (const Entry<E> &entry : table)
        if (entry.raw == raw)
            return entry.value;
    return std::nullopt;
}

template <typename E, size_t N> QList<E> cases(const std::array<Entry<E>, N> &table)
{
    QList<E> out;
    for (const Entry<E> &entry : table)
        out.append(entry.value);
    return out;
}
} // namespace

QString SurfaceStylePreferences::rawValue(SurfaceStylePreference preference)
{
    return find(styleTable(), preference)->raw;
}

std::optional<SurfaceStylePreference> SurfaceStylePreferences::fromRaw(const QString &raw)
{
    return parse(styleTable(), raw);
}

QList<SurfaceStylePreference> SurfaceStylePreferences::allCases()
{
    return cases(styleTable());
}

QString SurfaceStylePreferences::title(SurfaceStylePreference preference)
{
    return find(styleTable(), preference)->title;
}

QString ClosedSurfacePreferences::rawValue(ClosedSurfacePreference preference)
{
    return find(closedTable(), preference)->raw;
}

std::optional<ClosedSurfacePreference> ClosedSurfacePreferences::fromRaw(const QString &raw)
{
    return parse(closedTable(), raw);
}

QList<ClosedSurfacePreference> ClosedSurfacePreferences::allCases()
{
    return cases(closedTable());
}

QString ClosedSurfacePreferences::title(ClosedSurfacePreference preference)
{
    return find(closedTable(), preference)->title;
}

QString ClosedSurfacePreferences::settingsNote()
{
    return u"No notch físico do MacBook, vidro em volta da câmera pode ficar estranho — por isso o padrão é "
           u"preto."_s;
}

} // namespace orvi
