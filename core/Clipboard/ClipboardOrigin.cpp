#include "core/Clipboard/ClipboardOrigin.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct OriginRow {
    ClipboardOrigin origin;
    QString raw;
    std::optional<QString> label;
};

const std::array<OriginRow, 3> &originTable()
{
    static const std::array<OriginRow, 3> table {{
        {ClipboardOrigin::copy, u"copy"_s, std::nullopt},
        {ClipboardOrigin::screenshot, u"screenshot"_s, u"print"_s},
        {ClipboardOrigin::recording, u"recording"_s, u"gravação"_s},
    }};
    return table;
}
} // namespace

QString ClipboardOrigins::rawValue(ClipboardOrigin origin)
{
    for (const OriginRow &row : originTable())
        if (row.origin == origin)
            return row.raw;
    return {};
}

std::optional<ClipboardOrigin> ClipboardOrigins::fromRaw(const QString &raw)
{
    for (const OriginRow &row : originTable())
        if (row.raw == raw)
            return row.origin;
    return std::nullopt;
}

std::optional<QString> ClipboardOrigins::label(ClipboardOrigin origin)
{
    for (const OriginRow &row : originTable())
        if (row.origin == origin)
            return row.label;
    return std::nullopt;
}

} // namespace orvi
