/*
 * Maps each kind-menu choice to its stored raw value and Portuguese label through one enum table.
 * It also decides, per entry, whether that choice shows the entry.
 */
#include "core/Clipboard/ClipboardKindFilter.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
// One row per filter: the enum value, the raw string for storage, and the menu label.
constexpr auto filterTable = enumTable<ClipboardKindFilter>({
    {ClipboardKindFilter::all, u"all", u"Tudo"},
    {ClipboardKindFilter::pinned, u"pinned", u"Fixados"},
    {ClipboardKindFilter::text, u"text", u"Texto"},
    {ClipboardKindFilter::url, u"url", u"Links"},
    {ClipboardKindFilter::image, u"image", u"Imagens"},
    {ClipboardKindFilter::files, u"files", u"Arquivos"},
});
} // namespace

QString ClipboardKindFilters::rawValue(ClipboardKindFilter filter)
{
    return filterTable.rawValue(filter);
}

std::optional<ClipboardKindFilter> ClipboardKindFilters::fromRaw(const QString &raw)
{
    return filterTable.fromRaw(raw);
}

QString ClipboardKindFilters::label(ClipboardKindFilter filter)
{
    return filterTable.text(filter);
}

QList<ClipboardKindFilter> ClipboardKindFilters::allCases()
{
    return filterTable.allCases();
}

// pinned tests only the pin flag. The kind filters compare only displayKind, so a pinned entry
// also passes the filter for its kind.
bool ClipboardKindFilters::lets(ClipboardKindFilter filter, const ClipboardItem &item)
{
    switch (filter) {
    case ClipboardKindFilter::all:
        return true;
    case ClipboardKindFilter::pinned:
        return item.isPinned;
    case ClipboardKindFilter::text:
        return item.content.displayKind() == ClipboardDisplayKind::text;
    case ClipboardKindFilter::url:
        return item.content.displayKind() == ClipboardDisplayKind::url;
    case ClipboardKindFilter::image:
        return item.content.displayKind() == ClipboardDisplayKind::image;
    case ClipboardKindFilter::files:
        return item.content.displayKind() == ClipboardDisplayKind::files;
    }
    // Reached only for a value outside the enumerators; such a filter lets nothing through.
    return false;
}

} // namespace orvi
