/*
 * List model of every split layout for QML. Each row gives its title, a thumbnail rectangle
 * computed once at construction, and whether it is the highlighted layout. setHighlighted signals
 * only the rows whose flag changes.
 */
#include "app/Split/SplitLayoutsModel.hpp"

#include "core/Split/OrviSplitTray.hpp"

namespace orvi {

SplitLayoutsModel::SplitLayoutsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_layouts(OrviSplitLayouts::allCases())
{
    using namespace OrviSplitTray;
    // The layout is fitted into the thumbnail less an inset on each side.
    const Size inner {thumbWidth - 2 * thumbInset, thumbHeight - 2 * thumbInset};
    for (OrviSplitLayout layout : m_layouts) {
        const Rect r = layoutRect(layout, inner, thumbInset);
        // m_drawRects runs parallel to m_layouts, so both are indexed by the same row.
        m_drawRects.append(QRectF(r.x, r.y, r.width, r.height));
    }
}

int SplitLayoutsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_layouts.size());
}

QVariant SplitLayoutsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrviSplitLayout layout = m_layouts.at(index.row());
    switch (role) {
    case TitleRole:
        return OrviSplitLayouts::title(layout);
    case DrawRectRole:
        return m_drawRects.at(index.row());
    case HighlightedRole:
        return m_highlighted == layout;
    default:
        return {};
    }
}

QHash<int, QByteArray> SplitLayoutsModel::roleNames() const
{
    return {{TitleRole, "title"}, {DrawRectRole, "drawRect"}, {HighlightedRole, "highlighted"}};
}

void SplitLayoutsModel::setHighlighted(std::optional<OrviSplitLayout> layout)
{
    // Setting the same value again emits nothing.
    if (layout == m_highlighted)
        return;
    const auto rowOf
        = [this](std::optional<OrviSplitLayout> l) { return l ? int(m_layouts.indexOf(*l)) : -1; };
    const int before = rowOf(m_highlighted);
    m_highlighted = layout;
    // Both the old row and the new row are refreshed; -1, meaning no layout or one not in the
    // list, is skipped.
    for (const int row : {before, rowOf(layout)}) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row), {HighlightedRole});
    }
}

} // namespace orvi
