/*
 * Sorts display candidates into usable and ignored screens and produces their log text. reason()
 * applies the checks in a fixed order and reports the first that fails. filter() splits a list by
 * that reason, and notchScreen() picks a notch screen among the usable ones. describe() and
 * logLine() format candidates with reason names from the enum table.
 */
#include "core/Shell/OrviScreenFilter.hpp"

#include "core/Text/EnumTable.hpp"

#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto reasonTable = enumTable<OrviScreenIgnoreReason>({
    {OrviScreenIgnoreReason::inactive, u"inativa"},
    {OrviScreenIgnoreReason::mirroredWithoutNotch, u"espelhada sem recorte de câmera"},
    {OrviScreenIgnoreReason::tooSmall, u"pequena demais"},
    {OrviScreenIgnoreReason::noNSScreen, u"sem tela do sistema"},
    {OrviScreenIgnoreReason::invalidFrame, u"frame inválido"},
});

// "%.0f" without the process locale.
QString wholeText(double value)
{
    // Fixed notation with zero decimals needs at most about 310 characters for any finite double,
    // which fits in 400.
    std::array<char, 400> buffer {};
    const auto [ptr, ec]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 0);
    // A failed conversion yields an empty string.
    if (ec != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), ptr - buffer.data());
}

// A frame whose numbers or extents are not finite cannot be placed on.
bool isValidFrame(const Rect &frame)
{
    // The sums are checked as well, so a finite origin and width that overflow together are
    // rejected, e.g. x = 1e308 and width = 1e308.
    return frame.isFinite() && std::isfinite(frame.x + frame.width) && std::isfinite(frame.y + frame.height);
}
} // namespace

QString OrviScreenIgnoreReasons::rawValue(OrviScreenIgnoreReason reason)
{
    return reasonTable.rawValue(reason);
}

std::optional<OrviScreenIgnoreReason> OrviScreenIgnoreReasons::fromRaw(const QString &raw)
{
    return reasonTable.fromRaw(raw);
}

std::optional<OrviScreenIgnoreReason> OrviScreenFilter::reason(const OrviScreenCandidate &c)
{
    // Checked first, so the size test below only ever sees finite numbers.
    if (!isValidFrame(c.frame))
        return OrviScreenIgnoreReason::invalidFrame;
    if (!c.isActive)
        return OrviScreenIgnoreReason::inactive;
    if (!c.hasNSScreen)
        return OrviScreenIgnoreReason::noNSScreen;
    // Absolute values accept negative extents; a side of exactly 100 is too small, while 101
    // passes.
    if (std::abs(c.frame.width) <= minimumSide || std::abs(c.frame.height) <= minimumSide)
        return OrviScreenIgnoreReason::tooSmall;
    // A mirrored screen is ignored only when it has no notch.
    if (c.isMirrored && !c.hasNotch)
        return OrviScreenIgnoreReason::mirroredWithoutNotch;
    return std::nullopt;
}

OrviScreenFilterResult OrviScreenFilter::filter(const QList<OrviScreenCandidate> &candidates)
{
    OrviScreenFilterResult result;
    for (const OrviScreenCandidate &c : candidates) {
        // Each candidate lands in exactly one of the two lists, keeping input order.
        if (const auto why = reason(c))
            result.ignored.append({c, *why});
        else
            result.included.append(c);
    }
    return result;
}

std::optional<OrviScreenCandidate> OrviScreenFilter::notchScreen(const QList<OrviScreenCandidate> &candidates)
{
    std::optional<OrviScreenCandidate> first;
    for (const OrviScreenCandidate &c : candidates) {
        // Only notch screens that would pass filter() are considered.
        if (!c.hasNotch || reason(c))
            continue;
        // A built-in match returns at once; otherwise the first passing notch screen is kept for
        // the end.
        if (c.isBuiltIn)
            return c;
        if (!first)
            first = c;
    }
    return first;
}

QString OrviScreenFilter::describe(const OrviScreenCandidate &c)
{
    // The id is uppercase hex and the sides are absolute and rounded, e.g. "0x1 1512x982 em
    // (0,0)".
    return u"0x"_s + QString::number(c.displayID, 16).toUpper() + u" "_s + wholeText(std::abs(c.frame.width))
        + u"x"_s + wholeText(std::abs(c.frame.height)) + u" em ("_s + wholeText(c.frame.minX()) + u","_s
        + wholeText(c.frame.minY()) + u")"_s;
}

QString OrviScreenFilterResult::logLine() const
{
    QStringList in;
    for (const OrviScreenCandidate &c : included)
        in.append(OrviScreenFilter::describe(c));
    QStringList out;
    for (const OrviIgnoredScreen &i : ignored)
        out.append(OrviScreenFilter::describe(i.candidate) + u" ("_s
            + OrviScreenIgnoreReasons::rawValue(i.reason) + u")"_s);
    // E.g. "incluídas [0x1 1512x982 em (0,0)] ignoradas [0x2 800x600 em (1512,0) (inativa)]".
    return u"incluídas ["_s + in.join(u", "_s) + u"] ignoradas ["_s + out.join(u", "_s) + u"]"_s;
}

} // namespace orvi
