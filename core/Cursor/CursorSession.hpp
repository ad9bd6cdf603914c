#pragma once

// Which session cookie the usage reading accepts, which addresses it may reach and how often.

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvi::CursorSession {

inline const QString cookieName = QStringLiteral("WorkosCursorSessionToken");
// The only host the feature reaches, with its subdomains.
inline const QString host = QStringLiteral("cursor.com");
inline constexpr qsizetype maxCookieValueLength = 8192;
inline constexpr double minSecondsBetweenRequests = 30;

QUrl loginURL();
QUrl endpoint();

// The host itself or any subdomain, in any letter case, after dropping leading dots.
bool isCursorDomain(const QString &domain);
// RFC 6265 cookie octets, 1 to 8192 bytes.
bool isValidCookieValue(const QString &value);
bool accepts(const QString &name, const QString &domain, const QString &value);
// "WorkosCursorSessionToken=<value>", or none for an invalid value.
std::optional<QString> cookieHeader(const QString &value);
// https on the host or a subdomain; port, path and query are not looked at.
bool isAllowedURL(const QUrl &url);
bool canRequest(const std::optional<QDateTime> &lastAttempt, const QDateTime &now);

} // namespace orvi::CursorSession

namespace orvi::CursorLoginPolicy {

// The sign-in window follows https (any host) and about: pages only.
bool allowsNavigation(const QUrl &url);
// A page's request for a new window: an https address loads in the same window, anything else
// nowhere.
std::optional<QUrl> sameWindowTarget(const QUrl &url);

} // namespace orvi::CursorLoginPolicy
