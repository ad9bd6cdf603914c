/*
 * Converts the three mascot enums to and from their string names through constant enum tables, and
 * names the image asset for each pose. Each allCases builds its list once, on the first call, into
 * a function-local static and hands out a reference to it. The string names double as the
 * parseable values, so renaming one changes what fromRaw accepts.
 */
#include "core/Layout/OrviTolpaMode.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Each string is its enumerator's own name. Changing one changes both rawValue's output and the
// text fromRaw recognises.
constexpr auto modeTable = enumTable<OrviTolpaMode>({
    {OrviTolpaMode::disabled, u"disabled"},
    {OrviTolpaMode::idleCentered, u"idleCentered"},
    {OrviTolpaMode::withMusic, u"withMusic"},
    {OrviTolpaMode::withActivity, u"withActivity"},
});

constexpr auto imageTable = enumTable<OrviTolpaImage>({
    {OrviTolpaImage::headphones, u"headphones"},
    {OrviTolpaImage::looking, u"looking"},
});

constexpr auto pawTable = enumTable<OrviTolpaPawStyle>({
    {OrviTolpaPawStyle::overhang, u"overhang"},
    {OrviTolpaPawStyle::insideFlush, u"insideFlush"},
});
} // namespace

const QList<OrviTolpaMode> &OrviTolpaModes::allCases()
{
    // A function-local static is built once, and that start-up is thread-safe. The returned
    // reference stays valid for the program's lifetime.
    static const QList<OrviTolpaMode> cases = modeTable.allCases();
    return cases;
}

QString OrviTolpaModes::rawValue(OrviTolpaMode mode)
{
    return modeTable.rawValue(mode);
}

std::optional<OrviTolpaMode> OrviTolpaModes::fromRaw(const QString &raw)
{
    return modeTable.fromRaw(raw);
}

const QList<OrviTolpaImage> &OrviTolpaImages::allCases()
{
    static const QList<OrviTolpaImage> cases = imageTable.allCases();
    return cases;
}

QString OrviTolpaImages::rawValue(OrviTolpaImage image)
{
    return imageTable.rawValue(image);
}

std::optional<OrviTolpaImage> OrviTolpaImages::fromRaw(const QString &raw)
{
    return imageTable.fromRaw(raw);
}

QString OrviTolpaImages::assetName(OrviTolpaImage image)
{
    // With only two poses, anything but headphones gets the looking asset.
    return image == OrviTolpaImage::headphones ? u"tolpa-fone"_s : u"tolpa-olhando"_s;
}

const QList<OrviTolpaPawStyle> &OrviTolpaPawStyles::allCases()
{
    static const QList<OrviTolpaPawStyle> cases = pawTable.allCases();
    return cases;
}

QString OrviTolpaPawStyles::rawValue(OrviTolpaPawStyle style)
{
    return pawTable.rawValue(style);
}

std::optional<OrviTolpaPawStyle> OrviTolpaPawStyles::fromRaw(const QString &raw)
{
    return pawTable.fromRaw(raw);
}

} // namespace orvi
