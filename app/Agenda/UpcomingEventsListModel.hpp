#pragma once

// The agenda tab's rows: title, time line ("09:05 · em 5 min") and whether the event has a link.

#include "core/Agenda/AgendaCalendar.hpp"
#include "core/Agenda/UpcomingEvents.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class UpcomingEventsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the agenda model")
public:
    enum Role { EventIdRole = Qt::UserRole + 1, TitleRole, TimeLineRole, HasLinkRole };
    Q_ENUM(Role)

    explicit UpcomingEventsListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New events reset the list; the same events against a later moment refresh the time lines.
    void setEvents(const QList<UpcomingEvent> &events, const QDateTime &now, const AgendaCalendar &calendar);
    const QList<UpcomingEvent> &events() const { return m_events; }

private:
    QList<UpcomingEvent> m_events;
    QStringList m_timeLines;
};

} // namespace orvi
