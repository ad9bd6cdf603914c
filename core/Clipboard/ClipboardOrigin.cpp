/*
 * Converts entry origins to and from their raw stored strings and gives the label a capture row
 * shows.
 */
#include "core/Clipboard/ClipboardOrigin.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
// copy has no label text, which is why label() returns none for it.
constexpr auto originTable = enumTable<ClipboardOrigin>({
    {ClipboardOrigin::copy, u"copy"},
    {ClipboardOrigin::screenshot, u"screenshot", u"print"},
    {ClipboardOrigin::recording, u"recording", u"gravação"},
});
} // namespace

QString ClipboardOrigins::rawValue(ClipboardOrigin origin)
{
    return originTable.rawValue(origin);
}

std::optional<ClipboardOrigin> ClipboardOrigins::fromRaw(const QString &raw)
{
    return originTable.fromRaw(raw);
}

std::optional<QString> ClipboardOrigins::label(ClipboardOrigin origin)
{
    const QString label = originTable.text(origin);
    return label.isEmpty() ? std::nullopt : std::optional(label);
}

} // namespace orvi
