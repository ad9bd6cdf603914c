/*
 * Exposes the picked upcoming events to QML as a flat list with id, title, time line and link
 * roles. m_timeLines runs parallel to m_events, one precomputed line per row. setEvents either
 * resets the whole list or, when the events are unchanged, emits dataChanged only for the rows
 * whose time line text moved on.
 */
#include "app/Agenda/UpcomingEventsListModel.hpp"

namespace orvi {

int UpcomingEventsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant UpcomingEventsListModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list and child indexes before any lookup.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UpcomingEvent &event = m_events[index.row()];
    switch (role) {
    case EventIdRole:
        return event.id;
    // The default display role shows the title, the same as TitleRole.
    case Qt::DisplayRole:
    case TitleRole:
        return event.title;
    case TimeLineRole:
        return m_timeLines[index.row()];
    case HasLinkRole:
        return event.link.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> UpcomingEventsListModel::roleNames() const
{
    return {
        {EventIdRole, "eventId"}, {TitleRole, "title"}, {TimeLineRole, "timeLine"}, {HasLinkRole, "hasLink"}};
}

void UpcomingEventsListModel::setEvents(
    const QList<UpcomingEvent> &events, const QDateTime &now, const AgendaCalendar &calendar)
{
    QStringList lines;
    for (const UpcomingEvent &event : events)
        lines.append(calendar.timeLine(event.start, now));
    // Any change in the events rebuilds the list, since rows may have been added, removed or
    // reordered.
    if (events != m_events) {
        beginResetModel();
        m_events = events;
        m_timeLines = lines;
        endResetModel();
        return;
    }
    // The events are equal here, so lines has the same length as m_timeLines and every row index
    // is in range.
    for (int row = 0; row < int(lines.size()); ++row) {
        if (lines[row] == m_timeLines[row])
            continue;
        m_timeLines[row] = lines[row];
        Q_EMIT dataChanged(index(row), index(row), {TimeLineRole});
    }
}

} // namespace orvi
