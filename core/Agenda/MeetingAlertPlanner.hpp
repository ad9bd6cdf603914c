#pragma once

// The plan of meeting notifications: identifiers, titles and bodies, the limits, and what to
// remove and add against the notifications already pending.

#include "core/Agenda/MeetingSample.hpp"

#include <QStringList>
#include <utility>

namespace orvi {

struct PlannedAlert {
    QString identifier;
    QDateTime fireDate;
    QString title;
    QString body;
    QString url;
    friend bool operator==(const PlannedAlert &, const PlannedAlert &) = default;
};

namespace MeetingAlertPlanner {

inline constexpr QLatin1StringView identifierPrefix {"orvi.meeting."};
inline constexpr QLatin1StringView categoryIdentifier {"orvi.meeting.category"};
inline constexpr QLatin1StringView joinActionIdentifier {"orvi.meeting.join"};
inline constexpr qint64 systemPendingLimit = 64;
inline constexpr qint64 defaultMaxPending = 40;
inline constexpr double defaultHorizon = 172800;

// "orvi.meeting." + hash of the id + start seconds + lead minutes + hash of title|url: it changes
// whenever anything the notification shows changes.
QString identifier(const MeetingSample &sample, qint64 leadMinutes);
// "<title cut to 40> começa em <lead> min".
QString alertTitle(const QString &eventTitle, qint64 leadMinutes);
// At most `maxPending` (0…64) alerts within `horizon` seconds, by fire date then identifier, each
// firing more than a second from now; a lead outside the allowed minutes counts as 5.
QList<PlannedAlert> plan(const QList<MeetingSample> &samples, const QDateTime &now, qint64 leadMinutes,
    qint64 maxPending, double horizon);
// (identifiers to remove, sorted; alerts to add, in plan order). Pending identifiers without the
// prefix belong to other features and are never touched.
std::pair<QStringList, QList<PlannedAlert>> diff(
    const QStringList &pending, const QList<PlannedAlert> &planned);

} // namespace MeetingAlertPlanner
} // namespace orvi
