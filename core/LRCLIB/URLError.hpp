#pragma once

// A failed transfer as the lyrics stack sees it: the URL-loading error code (the same numbers the
// HTTP loader reports), a cancelled task, or a loader failure of any other kind.

#include "core/LRCLIB/LRCLIBTrack.hpp"

#include <variant>

namespace orvi {

namespace URLErrorCode {
inline constexpr int unknown = -1;
inline constexpr int cancelled = -999;
inline constexpr int timedOut = -1001;
inline constexpr int cannotFindHost = -1003;
inline constexpr int cannotConnectToHost = -1004;
inline constexpr int networkConnectionLost = -1005;
inline constexpr int dnsLookupFailed = -1006;
inline constexpr int notConnectedToInternet = -1009;
inline constexpr int internationalRoamingOff = -1018;
inline constexpr int dataNotAllowed = -1020;
inline constexpr int secureConnectionFailed = -1200;
} // namespace URLErrorCode

struct URLError {
    int code = URLErrorCode::unknown;
    friend bool operator==(const URLError &, const URLError &) = default;
};

struct LookupCancelled {
    friend bool operator==(const LookupCancelled &, const LookupCancelled &) = default;
};

// A blocked redirect or an oversized body: the loader gave up for a reason of its own.
struct UnexpectedLoadError {
    friend bool operator==(const UnexpectedLoadError &, const UnexpectedLoadError &) = default;
};

using LyricsClientError = std::variant<LRCLIBError, URLError, LookupCancelled, UnexpectedLoadError>;

} // namespace orvi
