/*
 * Backs the two surface pickers with tables that pair each value with its stored raw text and its
 * title. rawValue() and fromRaw() go through the raw column for storage, title() reads the title
 * column for the settings picker, and allCases() lists each table's values.
 */
#include "core/Shell/SurfaceStyle.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// These raw texts are what ShellPreferencesStore writes. Changing one leaves stored choices
// unreadable: fromRaw then finds nothing and load() keeps the default.
constexpr auto styleTable = enumTable<SurfaceStylePreference>({
    {SurfaceStylePreference::automatic, u"automatic", u"Automático (material no Linux)"},
    {SurfaceStylePreference::material, u"material", u"Material"},
    {SurfaceStylePreference::solid, u"solid", u"Preto sólido"},
});

// solidBlack is also ClosedSurfacePreferences::defaultValue, the value resettingSizeAndStyle()
// restores.
constexpr auto closedTable = enumTable<ClosedSurfacePreference>({
    {ClosedSurfacePreference::solidBlack, u"solidBlack", u"Preto (padrão)"},
    {ClosedSurfacePreference::matchPanel, u"matchPanel", u"Igual ao painel"},
});
} // namespace

QString SurfaceStylePreferences::rawValue(SurfaceStylePreference preference)
{
    return styleTable.rawValue(preference);
}

std::optional<SurfaceStylePreference> SurfaceStylePreferences::fromRaw(const QString &raw)
{
    return styleTable.fromRaw(raw);
}

QList<SurfaceStylePreference> SurfaceStylePreferences::allCases()
{
    return styleTable.allCases();
}

QString SurfaceStylePreferences::title(SurfaceStylePreference preference)
{
    return styleTable.text(preference);
}

QString ClosedSurfacePreferences::rawValue(ClosedSurfacePreference preference)
{
    return closedTable.rawValue(preference);
}

std::optional<ClosedSurfacePreference> ClosedSurfacePreferences::fromRaw(const QString &raw)
{
    return closedTable.fromRaw(raw);
}

QList<ClosedSurfacePreference> ClosedSurfacePreferences::allCases()
{
    return closedTable.allCases();
}

QString ClosedSurfacePreferences::title(ClosedSurfacePreference preference)
{
    return closedTable.text(preference);
}

QString ClosedSurfacePreferences::settingsNote()
{
    // The note gives the reason black is the closed default: a black closed pill reads on any
    // background.
    return u"Fechada, a pílula preta fica legível sobre qualquer fundo — por isso o padrão é preto."_s;
}

} // namespace orvi
