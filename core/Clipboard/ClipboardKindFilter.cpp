#include "core/Clipboard/ClipboardKindFilter.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct FilterRow {
    ClipboardKindFilter filter;
    QString raw;
    QString label;
};

const std::array<FilterRow, 6> &filterTable()
{
    static const std::array<FilterRow, 6> table {{
        {ClipboardKindFilter::all, u"all"_s, u"Tudo"_s},
        {ClipboardKindFilter::pinned, u"pinned"_s, u"Fixados"_s},
        {ClipboardKindFilter::text, u"text"_s, u"Texto"_s},
        {ClipboardKindFilter::url, u"url"_s, u"Links"_s},
        {ClipboardKindFilter::image, u"image"_s, u"Imagens"_s},
        {ClipboardKindFilter::files, u"files"_s, u"Arquivos"_s},
    }};
    return table;
}
} // namespace

QString ClipboardKindFilters::rawValue(ClipboardKindFilter filter)
{
    for (const FilterRow &row : filterTable())
        if (row.filter == filter)
            return row.raw;
    return {};
}

std::optional<ClipboardKindFilter> ClipboardKindFilters::fromRaw(const QString &raw)
{
    for (const FilterRow &row : filterTable())
        if (row.raw == raw)
            return row.filter;
    return std::nullopt;
}

QString ClipboardKindFilters::label(ClipboardKindFilter filter)
{
    for (const FilterRow &row : filterTable())
        if (row.filter == filter)
            return row.label;
    return {};
}

QList<ClipboardKindFilter> ClipboardKindFilters::allCases()
{
    QList<ClipboardKindFilter> cases;
    for (const FilterRow &row : filterTable())
        cases.append(row.filter);
    return cases;
}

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
    return false;
}

} // namespace orvi
