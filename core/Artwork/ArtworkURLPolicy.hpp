#pragma once

// Which cover addresses may be fetched at all: HTTPS, no user information, on one of the image
// domains of the players' stores (a build constant).

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace orvi::ArtworkURLPolicy {

inline constexpr qsizetype maxCharacters = 512;

// The two image delivery domains of Spotify, then the image domain of Apple's online stores.
const QStringList &allowedHostSuffixes();

// The trimmed text as a URL to fetch, or none when it breaks the policy.
std::optional<QUrl> validate(const QString &raw);

// Whether a parsed URL (a redirect target, say) is HTTPS without user information on an allowed
// domain.
bool allows(const QUrl &url);

// The host of a text read as a URL, as written; "?" when it is no URL or has none.
QString hostForDiagnostics(const QString &text);

} // namespace orvi::ArtworkURLPolicy
