/*
 * Converts display modes to and from their raw strings through one compile-time enum table.
 */
#include "core/Shell/DisplayPreference.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
// Each mode is paired with its own case name as its raw string.
constexpr auto modeTable = enumTable<OrviDisplayMode>({
    {OrviDisplayMode::all, u"all"},
    {OrviDisplayMode::builtIn, u"builtIn"},
    {OrviDisplayMode::external, u"external"},
    {OrviDisplayMode::specific, u"specific"},
});
} // namespace

QString OrviDisplayModes::rawValue(OrviDisplayMode mode)
{
    return modeTable.rawValue(mode);
}

std::optional<OrviDisplayMode> OrviDisplayModes::fromRaw(const QString &raw)
{
    return modeTable.fromRaw(raw);
}

} // namespace orvi
