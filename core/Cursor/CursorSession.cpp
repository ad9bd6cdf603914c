/*
 * Decides which session cookie the Cursor usage reading accepts, which URLs it may request and how
 * often. accepts, cookieHeader and isAllowedURL all rest on isCursorDomain and isValidCookieValue,
 * so they share one domain rule and one value rule. The login policy is separate and looser: it
 * allows https to any host.
 */
#include "core/Cursor/CursorSession.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QUrl CursorSession::loginURL()
{
    return QUrl(u"https://"_s + host + u"/settings"_s);
}

QUrl CursorSession::endpoint()
{
    return QUrl(u"https://"_s + host + u"/api/usage-summary"_s);
}

bool CursorSession::isCursorDomain(const QString &domain)
{
    QString lower = domain.toLower();
    while (lower.startsWith(u'.'))
        lower.remove(0, 1);
    return lower == host || lower.endsWith(u'.' + host);
}

bool CursorSession::isValidCookieValue(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.isEmpty() || bytes.size() > maxCookieValueLength)
        return false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Rejects control bytes, space, DEL and every byte above 0x7E, which covers all non-ASCII
        // UTF-8, plus the double quote, comma, semicolon and backslash.
        if (byte < 0x21 || byte > 0x7E || byte == 0x22 || byte == 0x2C || byte == 0x3B || byte == 0x5C)
            return false;
    }
    return true;
}

bool CursorSession::accepts(const QString &name, const QString &domain, const QString &value)
{
    return name == cookieName && isCursorDomain(domain) && isValidCookieValue(value);
}

std::optional<QString> CursorSession::cookieHeader(const QString &value)
{
    if (!isValidCookieValue(value))
        return std::nullopt;
    return cookieName + u'=' + value;
}

bool CursorSession::isAllowedURL(const QUrl &url)
{
    return url.scheme().toLower() == u"https"_s && !url.host().isEmpty() && isCursorDomain(url.host());
}

bool CursorSession::canRequest(const std::optional<QDateTime> &lastAttempt, const QDateTime &now)
{
    if (!lastAttempt)
        return true;
    // A last attempt 29.5 s ago blocks and one 30 s ago allows; a last attempt later than now
    // gives a negative span and blocks.
    return double(lastAttempt->msecsTo(now)) / 1000.0 >= minSecondsBetweenRequests;
}

bool CursorLoginPolicy::allowsNavigation(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https"_s || scheme == u"about"_s);
}

std::optional<QUrl> CursorLoginPolicy::sameWindowTarget(const QUrl &url)
{
    if (url.isValid() && url.scheme().toLower() == u"https"_s)
        return url;
    return std::nullopt;
}

} // namespace orvi
