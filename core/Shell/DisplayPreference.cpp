#include "core/Shell/DisplayPreference.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<OrviDisplayMode, QString>, 4> &modeTable()
{
    static const std::array<std::pair<OrviDisplayMode, QString>, 4> table {{
        {OrviDisplayMode::all, u"all"_s},
        {OrviDisplayMode::builtIn, u"builtIn"_s},
        {OrviDisplayMode::external, u"external"_s},
        {OrviDisplayMode::specific, u"specific"_s},
    }};
    return table;
}
} // namespace

QString OrviDisplayModes::rawValue(OrviDisplayMode mode)
{
    for (const auto &[m, raw] : modeTable())
        if (m == mode)
            return raw;
    return {};
}

std::optional<OrviDisplayMode> OrviDisplayModes::fromRaw(const QString &raw)
{
    for (const auto &[m, text] : modeTable())
        if (text == raw)
            return m;
    return std::nullopt;
}

} // namespace orvi
