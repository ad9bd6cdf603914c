#pragma once

// The public hosts of the video-call services, shared by the link finder and the validator.

#include <QLatin1StringView>
#include <array>

namespace orvi::MeetingLinkHosts {

inline constexpr QLatin1StringView googleMeet {"meet.google.com"};
inline constexpr QLatin1StringView zoomUs {"zoom.us"};
inline constexpr QLatin1StringView zoomCom {"zoom.com"};
inline constexpr QLatin1StringView teamsWork {"teams.microsoft.com"};
inline constexpr QLatin1StringView teamsPersonal {"teams.live.com"};

inline constexpr std::array<QLatin1StringView, 5> allowed {
    googleMeet, zoomUs, zoomCom, teamsWork, teamsPersonal};

} // namespace orvi::MeetingLinkHosts
