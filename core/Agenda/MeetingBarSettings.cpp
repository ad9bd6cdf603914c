/*
 * Meeting-bar preferences kept within their allowed values and stored as JSON. Lookahead and lead
 * must be one of a set of allowed values, and anything else falls back to its default, while the
 * title length is clamped into a range. The constructor applies clamped() at once; fromJson fills
 * the fields exactly as read, and clamped() gives the bounded copy.
 */
#include "core/Agenda/MeetingBarSettings.hpp"

#include "core/Settings/JsonNumber.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

MeetingBarSettings::MeetingBarSettings(
    bool showText, qint64 lookahead, qint64 titleMax, bool alerts, qint64 lead)
    : showTextInMenuBar(showText)
    , lookaheadHours(lookahead)
    , titleMaxChars(titleMax)
    , alertsEnabled(alerts)
    , leadMinutes(lead)
{
    *this = clamped();
}

MeetingBarSettings MeetingBarSettings::clamped() const
{
    MeetingBarSettings out = *this;
    out.lookaheadHours = clampLookahead(lookaheadHours);
    // Clamped to the nearest bound, unlike the two set checks, e.g. a titleMax below minTitleChars
    // becomes minTitleChars.
    out.titleMaxChars = std::clamp(titleMaxChars, minTitleChars, maxTitleChars);
    out.leadMinutes = clampLead(leadMinutes);
    return out;
}

qint64 MeetingBarSettings::clampLookahead(qint64 hours)
{
    // No rounding: an hour count between two allowed values becomes the default, not the nearer
    // one.
    return allowedLookaheadHours.contains(hours) ? hours : defaultLookaheadHours;
}

qint64 MeetingBarSettings::clampLead(qint64 minutes)
{
    return allowedLeadMinutes.contains(minutes) ? minutes : defaultLeadMinutes;
}

QJsonObject MeetingBarSettings::toJson() const
{
    // Keys are the same ones fromJson reads, so the output round-trips.
    return QJsonObject {
        {u"showTextInMenuBar"_s, showTextInMenuBar},
        {u"lookaheadHours"_s, lookaheadHours},
        {u"titleMaxChars"_s, titleMaxChars},
        {u"alertsEnabled"_s, alertsEnabled},
        {u"leadMinutes"_s, leadMinutes},
    };
}

std::optional<MeetingBarSettings> MeetingBarSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue showText = o.value(u"showTextInMenuBar"_s);
    const QJsonValue alerts = o.value(u"alertsEnabled"_s);
    const auto lookahead = JsonNumber::wholeNumber(o.value(u"lookaheadHours"_s));
    const auto titleMax = JsonNumber::wholeNumber(o.value(u"titleMaxChars"_s));
    const auto lead = JsonNumber::wholeNumber(o.value(u"leadMinutes"_s));
    // One wrong or missing field rejects the whole object instead of defaulting that one field.
    if (!showText.isBool() || !alerts.isBool() || !lookahead || !titleMax || !lead)
        return std::nullopt;
    // Starts from the defaults, but each of the five fields is overwritten below.
    MeetingBarSettings out;
    out.showTextInMenuBar = showText.toBool();
    out.lookaheadHours = *lookahead;
    out.titleMaxChars = *titleMax;
    out.alertsEnabled = alerts.toBool();
    out.leadMinutes = *lead;
    return out;
}

} // namespace orvi
