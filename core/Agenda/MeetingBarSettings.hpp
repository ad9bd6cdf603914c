#pragma once

// The user's meeting options: the menu-bar text, how far ahead a meeting counts, the title length and
// the alerts before a meeting.

#include <QJsonObject>
#include <QList>
#include <optional>

namespace orvi {

struct MeetingBarSettings {
    static inline const QList<qint64> allowedLookaheadHours {1, 2, 4, 8, 12};
    static constexpr qint64 defaultLookaheadHours = 4;
    static inline const QList<qint64> allowedLeadMinutes {1, 2, 5, 10};
    static constexpr qint64 defaultLeadMinutes = 5;
    static constexpr qint64 minTitleChars = 8;
    static constexpr qint64 maxTitleChars = 40;

    bool showTextInMenuBar = true;
    qint64 lookaheadHours = defaultLookaheadHours;
    qint64 titleMaxChars = 18;
    bool alertsEnabled = false;
    qint64 leadMinutes = defaultLeadMinutes;

    MeetingBarSettings() = default;
    // A record made in code is always in range: the three range rules apply.
    MeetingBarSettings(bool showTextInMenuBar, qint64 lookaheadHours, qint64 titleMaxChars,
        bool alertsEnabled, qint64 leadMinutes);

    MeetingBarSettings clamped() const;
    // The hours when allowed, else the default; no rounding to a neighbour.
    static qint64 clampLookahead(qint64 hours);
    // The minutes when allowed, else the default.
    static qint64 clampLead(qint64 minutes);

    // All five keys; decoding is strict (each key present with its JSON type) and does not clamp.
    QJsonObject toJson() const;
    static std::optional<MeetingBarSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const MeetingBarSettings &, const MeetingBarSettings &) = default;
};

} // namespace orvi
