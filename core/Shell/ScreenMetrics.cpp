#include "core/Shell/ScreenMetrics.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString ShellStyles::rawValue(ShellStyle style)
{
    return style == ShellStyle::notch ? u"notch"_s : u"pill"_s;
}

std::optional<ShellStyle> ShellStyles::fromRaw(const QString &raw)
{
    if (raw == u"notch"_s)
        return ShellStyle::notch;
    if (raw == u"pill"_s)
        return ShellStyle::pill;
    return std::nullopt;
}

bool ScreenMetrics::hasNotch() const
{
    return safeAreaTop > 0 && auxTopLeft.has_value() && auxTopRight.has_value();
}

std::optional<Rect> ScreenMetrics::notchRect() const
{
    if (!hasNotch())
        return std::nullopt;
    const double gap = auxTopRight->minX() - auxTopLeft->maxX();
    if (!(gap > 0))
        return std::nullopt;
    return Rect {auxTopLeft->maxX(), frame.maxY() - safeAreaTop, gap, safeAreaTop};
}

double ScreenMetrics::menuBarHeight(double fallback) const
{
    if (safeAreaTop > 0)
        return safeAreaTop;
    const double d = frame.maxY() - visibleFrame.maxY();
    if (d > 0 && d <= 60)
        return d;
    return fallback;
}

} // namespace orvi
