#pragma once

// Finds video-call links (Google Meet, Zoom, Microsoft Teams) in an event's named texts. It finds
// what looks like a link; whether one may be opened is the validator's call.

#include "core/Agenda/MeetingLink.hpp"

namespace orvi::MeetingLinkFinder {

// Every distinct link, ordered by field, then by pattern, then by position; a link repeated in a
// later field keeps the first field's name.
QList<MeetingLink> find(const EventFields &fields);
std::optional<MeetingLink> first(const EventFields &fields);

} // namespace orvi::MeetingLinkFinder
