#pragma once

// Whether a meeting link may be opened: HTTPS, no user information, and a host that is one of the
// services' hosts or a subdomain of one.

#include <QString>
#include <QUrl>
#include <optional>

namespace orvi::MeetingLinkValidator {

bool isSafe(const QString &link);
// The link parsed and written out again, which is what gets opened; none when it is not safe.
std::optional<QUrl> safeUrl(const QString &link);

} // namespace orvi::MeetingLinkValidator
