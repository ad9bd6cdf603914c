#include "core/Layout/OrviTolpaMode.hpp"

#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
template <typename E> using RawTable = QList<std::pair<E, QString>>;

const RawTable<OrviTolpaMode> &modeTable()
{
    static const RawTable<OrviTolpaMode> table {
        {OrviTolpaMode::disabled, u"disabled"_s},
        {OrviTolpaMode::idleCentered, u"idleCentered"_s},
        {OrviTolpaMode::withMusic, u"withMusic"_s},
        {OrviTolpaMode::withActivity, u"withActivity"_s},
    };
    return table;
}

const RawTable<OrviTolpaImage> &imageTable()
{
    static const RawTable<OrviTolpaImage> table {
        {OrviTolpaImage::headphones, u"headphones"_s},
        {OrviTolpaImage::looking, u"looking"_s},
    };
    return table;
}

const RawTable<OrviTolpaPawStyle> &pawTable()
{
    static const RawTable<OrviTolpaPawStyle> table {
        {OrviTolpaPawStyle::overhang, u"overhang"_s},
        {OrviTolpaPawStyle::insideFlush, u"insideFlush"_s},
    };
    return table;
}

template <typename E> QList<E> casesOf(const RawTable<E> &table)
{
    QList<E> cases;
    for (const auto &entry : table)
        cases.append(entry.first);
    return cases;
}

template <typename E> QString rawOf(const RawTable<E> &table, E value)
{
    for (const auto &[e, raw] : table)
        if (e == value)
            return raw;
    return {};
}

template <typename E> std::optional<E> valueOf(const RawTable<E> &table, const QString &raw)
{
    for (const auto &[e, text] : table)
        if (text == raw)
            return e;
    return std::nullopt;
}
} // namespace

const QList<OrviTolpaMode> &OrviTolpaModes::allCases()
{
    static const QList<OrviTolpaMode> cases = casesOf(modeTable());
    return cases;
}

QString OrviTolpaModes::rawValue(OrviTolpaMode mode)
{
    return rawOf(modeTable(), mode);
}

std::optional<OrviTolpaMode> OrviTolpaModes::fromRaw(const QString &raw)
{
    return valueOf(modeTable(), raw);
}

const QList<OrviTolpaImage> &OrviTolpaImages::allCases()
{
    static const QList<OrviTolpaImage> cases = casesOf(imageTable());
    return cases;
}

QString OrviTolpaImages::rawValue(OrviTolpaImage image)
{
    return rawOf(imageTable(), image);
}

std::optional<OrviTolpaImage> OrviTolpaImages::fromRaw(const QString &raw)
{
    return valueOf(imageTable(), raw);
}

QString OrviTolpaImages::assetName(OrviTolpaImage image)
{
    return image == OrviTolpaImage::headphones ? u"tolpa-fone"_s : u"tolpa-olhando"_s;
}

const QList<OrviTolpaPawStyle> &OrviTolpaPawStyles::allCases()
{
    static const QList<OrviTolpaPawStyle> cases = casesOf(pawTable());
    return cases;
}

QString OrviTolpaPawStyles::rawValue(OrviTolpaPawStyle style)
{
    return rawOf(pawTable(), style);
}

std::optional<OrviTolpaPawStyle> OrviTolpaPawStyles::fromRaw(const QString &raw)
{
    return valueOf(pawTable(), raw);
}

} // namespace orvi
