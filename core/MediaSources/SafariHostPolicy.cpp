#include "core/MediaSources/SafariHostPolicy.hpp"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The only host, with its subdomains, whose sources get the "next" capability.
const QString videoDomain = u"youtube.com"_s;

// Cut before the first "/", "?" or "#". A scan, not a pattern: the standard policy runs this at
// start-up, where compiling a pattern would cost more than the rest of the work.
QString beforePath(const QString &text)
{
    const auto cut = std::ranges::find_if(text, [](QChar c) { return c == u'/' || c == u'?' || c == u'#'; });
    return text.left(cut - text.begin());
}

QString afterCredentials(const QString &text)
{
    const qsizetype at = text.lastIndexOf(u'@');
    return at < 0 ? text : text.mid(at + 1);
}

QString beforePort(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    return colon < 0 ? text : text.left(colon);
}

bool isLabelCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

bool isValidHost(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        if (!std::ranges::all_of(label, isLabelCharacter))
            return false;
    }
    return !std::ranges::all_of(labels.last(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The dot before the domain lets "m.youtube.com" match "youtube.com" but keeps "notyoutube.com"
// from matching it.
bool isSubdomainOrSame(const QString &host, const QString &domain)
{
    return host == domain || host.endsWith(u'.' + domain);
}

} // namespace

const QStringList &SafariHostPolicy::defaultHosts()
{
    static const QStringList hosts {videoDomain, u"music.youtube.com"_s, u"open.spotify.com"_s,
        u"soundcloud.com"_s, u"deezer.com"_s, u"bandcamp.com"_s};
    return hosts;
}

const SafariHostPolicy &SafariHostPolicy::standard()
{
    static const SafariHostPolicy policy(defaultHosts());
    return policy;
}

// maxHosts counts accepted hosts, not entries read, so invalid or repeated entries do not use up
// the limit.
SafariHostPolicy::SafariHostPolicy(const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (hosts.size() >= maxHosts)
            break;
        const auto host = normalizeHost(entry);
        if (host && !hosts.contains(*host))
            hosts.append(*host);
    }
}

SafariHostPolicy SafariHostPolicy::parse(QStringView text)
{
    // The pattern is compiled once. Runs of separators produce empty parts, which normalizeHost
    // rejects.
    static const QRegularExpression separators(u"[\\n\\r,; \\t]"_s);
    return SafariHostPolicy(text.toString().split(separators));
}

std::optional<QString> SafariHostPolicy::normalizeHost(QStringView entry)
{
    QString text = entry.trimmed().toString().toLower();
    if (text.isEmpty())
        return std::nullopt;
    if (const qsizetype scheme = text.indexOf(u"://"_s); scheme >= 0)
        text = text.mid(scheme + 3);
    text = beforePort(afterCredentials(beforePath(text)));
    while (text.startsWith(u"*."_s))
        text.remove(0, 2);
    while (text.startsWith(u'.'))
        text.remove(0, 1);
    while (text.endsWith(u'.'))
        text.chop(1);
    if (text.startsWith(u"www."_s))
        text.remove(0, 4);
    return isValidHost(text) ? std::optional(text) : std::nullopt;
}

std::optional<QString> SafariHostPolicy::host(QStringView url)
{
    QString text = url.trimmed().toString();
    const QString lower = text.toLower();
    if (lower.startsWith(u"https://"_s))
        text = text.mid(8);
    else if (lower.startsWith(u"http://"_s))
        text = text.mid(7);
    else
        return std::nullopt;
    text = beforePort(afterCredentials(beforePath(text))).toLower();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

bool SafariHostPolicy::supportsNext(QStringView host)
{
    return isSubdomainOrSame(host.toString().toLower(), videoDomain);
}

// A policy with no hosts allows nothing.
bool SafariHostPolicy::allowsHost(QStringView host) const
{
    const QString lower = host.toString().toLower();
    return std::ranges::any_of(hosts, [&](const QString &entry) { return isSubdomainOrSame(lower, entry); });
}

bool SafariHostPolicy::allowsURL(QStringView url) const
{
    const auto found = host(url);
    return found && allowsHost(*found);
}

} // namespace orvi
