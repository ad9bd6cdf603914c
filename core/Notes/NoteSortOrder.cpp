/*
 * Maps each note sort order to its stored raw string and its shown label through one two-row
 * table. The table's row order is also the order that allCases reports.
 */
#include "core/Notes/NoteSortOrder.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi::NoteSortOrders {

namespace {
struct Row {
    NoteSortOrder order;
    QString raw;
    QString label;
};

const std::array<Row, 2> &table()
{
    // The table is built once on first use and shared by every lookup.
    static const std::array<Row, 2> rows {{
        {NoteSortOrder::modifiedNewestFirst, u"modifiedNewestFirst"_s, u"Mais recentes"_s},
        {NoteSortOrder::titleAscending, u"titleAscending"_s, u"Título (A–Z)"_s},
    }};
    return rows;
}
} // namespace

QString rawValue(NoteSortOrder order)
{
    for (const Row &row : table())
        if (row.order == order)
            return row.raw;
    // An order without a row gives an empty string, and label does the same.
    return {};
}

std::optional<NoteSortOrder> fromRaw(const QString &raw)
{
    for (const Row &row : table())
        if (row.raw == raw)
            return row.order;
    // The match is exact and case-sensitive, so any other string, the empty one included, gives no
    // order.
    return std::nullopt;
}

QString label(NoteSortOrder order)
{
    for (const Row &row : table())
        if (row.order == order)
            return row.label;
    return {};
}

QList<NoteSortOrder> allCases()
{
    QList<NoteSortOrder> out;
    for (const Row &row : table())
        out.append(row.order);
    return out;
}

} // namespace orvi::NoteSortOrders
