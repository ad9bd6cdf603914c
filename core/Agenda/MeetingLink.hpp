#pragma once

// A video-call link found in a calendar event: its service, the text as found and the event field.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class MeetingProvider { googleMeet, zoom, teams };

namespace MeetingProviders {
// The service's display name, which is also its stored form.
QString rawValue(MeetingProvider provider);
std::optional<MeetingProvider> fromRaw(QStringView raw);
} // namespace MeetingProviders

struct MeetingLink {
    MeetingProvider provider = MeetingProvider::googleMeet;
    QString url; // as found, trailing punctuation removed, case kept
    QString field;

    QJsonObject toJson() const;
    // All three keys are required; an unknown provider fails.
    static std::optional<MeetingLink> fromJson(const QJsonValue &value);

    friend bool operator==(const MeetingLink &, const MeetingLink &) = default;
};

// One named text of an event in which a link may stand; absent when the event has none.
struct EventField {
    QString name;
    std::optional<QString> text;
    friend bool operator==(const EventField &, const EventField &) = default;
};
using EventFields = QList<EventField>;

} // namespace orvi
