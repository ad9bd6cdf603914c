/*
 * Turns meeting samples into the notifications to schedule and reconciles them with those already
 * pending. plan keeps eligible meetings within the horizon whose fire time is still ahead, sorts
 * them, drops repeated identifiers and cuts the list at the cap. identifier folds every shown
 * detail into the key, so a changed title, link or start yields a new key. diff then removes the
 * pending keys that are no longer planned and adds the planned ones not yet pending, which
 * replaces each changed alert.
 */
#include "core/Agenda/MeetingAlertPlanner.hpp"

#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Agenda/MeetingFilter.hpp"
#include "core/Agenda/MeetingTitleTruncator.hpp"
#include "core/Agenda/StableHash.hpp"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::MeetingAlertPlanner {

QString identifier(const MeetingSample &sample, qint64 leadMinutes)
{
    // Integer division truncates toward zero, also before 1970.
    const qint64 startSeconds = sample.start.toMSecsSinceEpoch() / 1000;
    const QString url = sample.link ? sample.link->url : QString();
    // E.g. a sample starting 3600 s after the epoch with lead 5 gives
    // "orvi.meeting.<hash>.3600.5.<hash>".
    return identifierPrefix + StableHash::fnv1a(sample.id) + u'.' + QString::number(startSeconds) + u'.'
        + QString::number(leadMinutes) + u'.' + StableHash::fnv1a(QString(sample.title + u'|' + url));
}

QString alertTitle(const QString &eventTitle, qint64 leadMinutes)
{
    return MeetingTitleTruncator::truncate(eventTitle, 40) + u" começa em "_s + QString::number(leadMinutes)
        + u" min"_s;
}

QList<PlannedAlert> plan(const QList<MeetingSample> &samples, const QDateTime &now, qint64 leadMinutes,
    qint64 maxPending, double horizon)
{
    // maxPending 100 becomes 64; −3 becomes 0, and the keep loop then stops before taking
    // anything.
    const qint64 cap = std::clamp<qint64>(maxPending, 0, systemPendingLimit);
    const qint64 lead = MeetingBarSettings::clampLead(leadMinutes);
    // A horizon past a thousand years is as good as none; a negative or unknown one keeps nothing.
    const double boundedHorizon = std::isfinite(horizon) ? std::clamp(horizon, -1.0, 3.2e10) : -1.0;
    const QDateTime horizonEnd = now.addMSecs(std::llround(boundedHorizon * 1000));
    const QDateTime earliestFire = now.addSecs(1);
    QList<PlannedAlert> alerts;
    for (const MeetingSample &sample : MeetingFilter::eligible(samples, now)) {
        if (sample.start > horizonEnd)
            continue;
        // Lead 5 and a 10:00 start give a 09:55 fire time.
        const QDateTime fire = sample.start.addSecs(-lead * 60);
        // A fire time at or within one second of now is skipped; a meeting starting 5 min 1 s from
        // now with lead 5 fires at exactly now + 1 s and is dropped.
        if (fire <= earliestFire)
            continue;
        alerts.append({identifier(sample, lead), fire, alertTitle(sample.title, lead),
            MeetingProviders::rawValue(sample.link->provider), sample.link->url});
    }
    // Ties on fire date are ordered by identifier, so equal inputs always give the same order and
    // the same set survives the cap.
    std::stable_sort(alerts.begin(), alerts.end(), [](const PlannedAlert &a, const PlannedAlert &b) {
        return a.fireDate != b.fireDate ? a.fireDate < b.fireDate : a.identifier < b.identifier;
    });
    QSet<QString> seen;
    QList<PlannedAlert> kept;
    for (const PlannedAlert &alert : std::as_const(alerts)) {
        // The cap counts kept alerts only, so skipped duplicates do not use it up.
        if (qint64(kept.size()) >= cap)
            break;
        if (seen.contains(alert.identifier))
            continue;
        seen.insert(alert.identifier);
        kept.append(alert);
    }
    return kept;
}

std::pair<QStringList, QList<PlannedAlert>> diff(
    const QStringList &pending, const QList<PlannedAlert> &planned)
{
    QSet<QString> plannedIds;
    for (const PlannedAlert &alert : planned)
        plannedIds.insert(alert.identifier);
    QSet<QString> pendingMeetings;
    QStringList removals;
    for (const QString &id : pending) {
        // Only keys with the meeting prefix are compared; other pending notifications never enter
        // removals.
        if (!id.startsWith(identifierPrefix))
            continue;
        pendingMeetings.insert(id);
        if (!plannedIds.contains(id))
            removals.append(id);
    }
    QList<PlannedAlert> additions;
    for (const PlannedAlert &alert : planned)
        if (!pendingMeetings.contains(alert.identifier))
            additions.append(alert);
    // Removals are sorted; additions keep plan order.
    std::sort(removals.begin(), removals.end());
    return {removals, additions};
}

} // namespace orvi::MeetingAlertPlanner
