/*
 * One static table holds each layout's raw name, Portuguese title and unit rect. Every lookup
 * reads it: by enum value for `rawValue`, `title` and `unitRect`, by exact text for `fromRaw`, and
 * in table order for `allCases`, which the tray uses as its left-to-right order.
 */
#include "core/Split/OrviSplitLayout.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct Entry {
    OrviSplitLayout layout;
    QString raw;
    QString title;
    Rect unit;
};

const std::array<Entry, 4> &table()
{
    // A function-local static builds the table once, on first use.
    static const std::array<Entry, 4> entries {{
        {OrviSplitLayout::leftHalf, u"leftHalf"_s, u"Metade esquerda"_s, {0, 0, 0.5, 1}},
        {OrviSplitLayout::rightHalf, u"rightHalf"_s, u"Metade direita"_s, {0.5, 0, 0.5, 1}},
        {OrviSplitLayout::maximize, u"maximize"_s, u"Tela cheia"_s, {0, 0, 1, 1}},
        {OrviSplitLayout::centered, u"centered"_s, u"Centralizada"_s, {0.25, 0.2, 0.5, 0.6}},
    }};
    return entries;
}

const Entry &entry(OrviSplitLayout layout)
{
    // Indexing by the enum value needs the table rows in the enum's declaration order.
    return table()[static_cast<size_t>(layout)];
}
} // namespace

QString OrviSplitLayouts::rawValue(OrviSplitLayout layout)
{
    return entry(layout).raw;
}

std::optional<OrviSplitLayout> OrviSplitLayouts::fromRaw(const QString &raw)
{
    for (const Entry &e : table())
        if (e.raw == raw)
            return e.layout;
    return std::nullopt;
}

QList<OrviSplitLayout> OrviSplitLayouts::allCases()
{
    QList<OrviSplitLayout> all;
    for (const Entry &e : table())
        all.append(e.layout);
    return all;
}

QString OrviSplitLayouts::title(OrviSplitLayout layout)
{
    return entry(layout).title;
}

Rect OrviSplitLayouts::unitRect(OrviSplitLayout layout)
{
    return entry(layout).unit;
}

} // namespace orvi
