/*
 * Builds the Portuguese diagnostic line for a screen. line() joins a header and labelled fields
 * with "; ". Every rectangle goes through rectText() and every figure through number(), so all
 * numbers print without the process locale and whole values print with no ".0".
 */
#include "core/Shell/ScreenDebugFormatter.hpp"

#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// An absent rectangle prints as a dash instead of a rectangle text.
QString optionalRectText(const std::optional<Rect> &rect)
{
    return rect ? ScreenDebugFormatter::rectText(*rect) : u"—"_s;
}
} // namespace

QString ScreenDebugFormatter::number(double value)
{
    // 2^63 itself is outside the range of a 64-bit integer; -2^63 is inside.
    constexpr double limit = 9223372036854775808.0;
    // Finite whole values inside the signed 64-bit range print as integers, so 24.0 gives "24".
    // Fractions, NaN, infinities and wholes of 2^63 or more go on to to_chars.
    if (std::isfinite(value) && value == std::trunc(value) && value >= -limit && value < limit)
        return QString::number(static_cast<qint64>(value));
    // Fixed notation of the largest finite double needs a little over 300 digits, so 400
    // characters hold any value with its sign and one decimal.
    std::array<char, 400> buffer {};
    const auto [ptr, ec]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
    // A conversion error yields an empty string, never a partial number.
    if (ec != std::errc())
        return {};
    // to_chars writes ASCII only, so reading it as Latin-1 is exact.
    return QString::fromLatin1(buffer.data(), ptr - buffer.data());
}

QString ScreenDebugFormatter::yesNo(bool value)
{
    return value ? u"sim"_s : u"não"_s;
}

QString ScreenDebugFormatter::rectText(const Rect &rect)
{
    // Width and height come from max minus min: a rectangle from 0,0 to 1512,982 prints as "x=0
    // y=0 1512x982".
    return u"x="_s + number(rect.minX()) + u" y="_s + number(rect.minY()) + u" "_s
        + number(rect.maxX() - rect.minX()) + u"x"_s + number(rect.maxY() - rect.minY());
}

QString ScreenDebugFormatter::line(const ScreenDebugSnapshot &s)
{
    QString head = s.name + u": "_s + (s.hasNotch ? u"com recorte de câmera"_s : u"sem recorte de câmera"_s)
        + u"; modo efetivo "_s + ShellStyles::title(s.effectiveStyle).toLower();
    // The fallback note joins the header itself, not a separate "; " part.
    if (s.isNotchFallback)
        head += u" (sem recorte de câmera: uma barra colada ao centro do topo)"_s;
    const QStringList parts {
        head,
        u"frame "_s + rectText(s.frame),
        u"área visível "_s + rectText(s.visibleFrame),
        u"margem segura do topo "_s + number(s.safeAreaTop),
        u"escala "_s + number(s.scale) + u"x"_s,
        u"painel existe: "_s + yesNo(s.panelExists),
        u"painel mostrado: "_s + yesNo(s.panelShown),
        u"janela visível: "_s + yesNo(s.panelVisible),
        u"frame do painel "_s + optionalRectText(s.panelFrame),
        u"zona de ativação "_s + optionalRectText(s.zone),
        u"oculto por tela cheia: "_s + yesNo(s.hiddenByFullScreen),
        u"oculto pelo usuário: "_s + yesNo(s.hiddenByUser),
    };
    return parts.join(u"; "_s);
}

} // namespace orvi
