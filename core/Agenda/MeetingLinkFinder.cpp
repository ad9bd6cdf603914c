/*
 * Scans each non-empty event text with a fixed list of matchers, one or more per video-call
 * service, and collects the distinct links found. Each matcher chains small scanners that take a
 * start index and return the index after their match, or -1. A -1 passed onward makes every later
 * step fail, so a chain needs no checks between its steps. find walks fields, then patterns, then
 * start positions, and first returns the head of that list.
 */
#include "core/Agenda/MeetingLinkFinder.hpp"

#include "core/Agenda/MeetingLinkHosts.hpp"

#include <QSet>

using namespace Qt::StringLiterals;

namespace orvi::MeetingLinkFinder {

namespace {

// A scanner matches at `at` and gives the end of the match, or -1. Matching ignores ASCII case.
using Scanner = qsizetype (*)(QStringView text, qsizetype at);

// Folds only ASCII A–Z; every other code unit, non-ASCII capitals included, is returned unchanged.
char16_t lower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u - u'A' + u'a') : u;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = lower(c);
    return u >= u'a' && u <= u'z';
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

// `literal` (lower case) at `at`; the index after it, or -1.
qsizetype literal(QStringView text, qsizetype at, QLatin1StringView literal)
{
    // A negative start is how an earlier step's failure arrives, and it fails here. So does a
    // remainder too short for the literal, which keeps text[at + i] in range.
    if (at < 0 || text.size() - at < literal.size())
        return -1;
    for (qsizetype i = 0; i < literal.size(); ++i)
        if (lower(text[at + i]) != char16_t(literal[i].unicode()))
            return -1;
    return at + literal.size();
}

// "http://" or "https://".
qsizetype scheme(QStringView text, qsizetype at)
{
    qsizetype end = literal(text, at, "http"_L1);
    if (end < 0)
        return -1;
    if (const qsizetype secure = literal(text, end, "s"_L1); secure >= 0)
        end = secure;
    return literal(text, end, "://"_L1);
}

bool isTailCharacter(QChar c)
{
    // The tail stops at whitespace, angle brackets, quotes and closing brackets, so a link written
    // inside <…>, "…" or (…) ends before the delimiter.
    return !c.isSpace() && c != u'<' && c != u'>' && c != u'"' && c != u'\'' && c != u')' && c != u']';
}

qsizetype tail(QStringView text, qsizetype at)
{
    while (at < text.size() && isTailCharacter(text[at]))
        ++at;
    return at;
}

qsizetype nonEmptyTail(QStringView text, qsizetype at)
{
    if (at < 0)
        return -1;
    const qsizetype end = tail(text, at);
    return end > at ? end : -1;
}

qsizetype run(QStringView text, qsizetype at, bool (*accepts)(QChar))
{
    while (at < text.size() && accepts(text[at]))
        ++at;
    return at;
}

qsizetype letters(QStringView text, qsizetype at, qsizetype count)
{
    if (at < 0)
        return -1;
    for (qsizetype i = 0; i < count; ++i, ++at)
        if (at >= text.size() || !isAsciiLetter(text[at]))
            return -1;
    return at;
}

qsizetype hostThen(QStringView text, qsizetype at, QLatin1StringView host, QLatin1StringView path)
{
    return literal(text, literal(text, literal(text, scheme(text, at), host), "/"_L1), path);
}

qsizetype meetCode(QStringView text, qsizetype at)
{
    // A Google Meet code is three, four and three ASCII letters joined by hyphens, as in
    // "abc-defg-hij", followed by any tail.
    qsizetype end = hostThen(text, at, MeetingLinkHosts::googleMeet, ""_L1);
    end = letters(text, end, 3);
    end = letters(text, literal(text, end, "-"_L1), 4);
    end = letters(text, literal(text, end, "-"_L1), 3);
    return end < 0 ? -1 : tail(text, end);
}

qsizetype meetLookup(QStringView text, qsizetype at)
{
    const qsizetype start = hostThen(text, at, MeetingLinkHosts::googleMeet, "lookup/"_L1);
    if (start < 0)
        return -1;
    const qsizetype end
        = run(text, start, [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'_' || c == u'-'; });
    return end > start ? tail(text, end) : -1;
}

qsizetype zoom(QStringView text, qsizetype at)
{
    const qsizetype hostStart = scheme(text, at);
    if (hostStart < 0)
        return -1;
    // The host run cannot hold "/", so the Zoom domain has to end it.
    const qsizetype hostEnd
        = run(text, hostStart, [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-' || c == u'.'; });
    const QStringView host = text.sliced(hostStart, hostEnd - hostStart);
    // Only the end of the host run is compared, so a subdomain such as "us02web.zoom.us" matches.
    if (!host.endsWith(MeetingLinkHosts::zoomUs, Qt::CaseInsensitive)
        && !host.endsWith(MeetingLinkHosts::zoomCom, Qt::CaseInsensitive))
        return -1;
    // Path kinds are tried in this order, and the first one followed by a non-empty id of letters,
    // digits, "_", "-" or "." wins.
    for (const QLatin1StringView kind : {"/j/"_L1, "/my/"_L1, "/wc/join/"_L1, "/s/"_L1}) {
        const qsizetype start = literal(text, hostEnd, kind);
        if (start < 0)
            continue;
        const qsizetype end = run(text, start,
            [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'_' || c == u'-' || c == u'.'; });
        if (end > start)
            return tail(text, end);
    }
    return -1;
}

qsizetype teamsMeetupJoin(QStringView text, qsizetype at)
{
    return nonEmptyTail(text, hostThen(text, at, MeetingLinkHosts::teamsWork, "l/meetup-join/"_L1));
}

qsizetype teamsWorkMeet(QStringView text, qsizetype at)
{
    return nonEmptyTail(text, hostThen(text, at, MeetingLinkHosts::teamsWork, "meet/"_L1));
}

qsizetype teamsPersonalMeet(QStringView text, qsizetype at)
{
    return nonEmptyTail(text, hostThen(text, at, MeetingLinkHosts::teamsPersonal, "meet/"_L1));
}

struct Pattern {
    MeetingProvider provider;
    Scanner scan;
};

// Pattern order sets the order of links within a field, and so which link first returns. Every
// Google Meet match in a field comes before any Zoom or Teams match, wherever it stands in the
// text.
const Pattern kPatterns[] = {
    {MeetingProvider::googleMeet, meetCode},
    {MeetingProvider::googleMeet, meetLookup},
    {MeetingProvider::zoom, zoom},
    {MeetingProvider::teams, teamsMeetupJoin},
    {MeetingProvider::teams, teamsWorkMeet},
    {MeetingProvider::teams, teamsPersonalMeet},
};

QString withoutTrailingPunctuation(QStringView match)
{
    // Sentence punctuation is trimmed before de-duplication, so ".../abc-defg-hij." and
    // ".../abc-defg-hij" count as one link.
    while (!match.isEmpty() && u".,:;!?"_s.contains(match.back()))
        match.chop(1);
    return match.toString();
}

} // namespace

QList<MeetingLink> find(const EventFields &fields)
{
    QSet<QString> seen;
    QList<MeetingLink> links;
    for (const EventField &field : fields) {
        if (!field.text || field.text->isEmpty())
            continue;
        const QStringView text = *field.text;
        for (const Pattern &pattern : kPatterns) {
            qsizetype at = 0;
            while (at < text.size()) {
                const qsizetype end = pattern.scan(text, at);
                if (end < 0) {
                    ++at;
                    continue;
                }
                const QString url = withoutTrailingPunctuation(text.sliced(at, end - at));
                // De-duplication compares the exact trimmed text, case included, across all
                // fields, so the first field that holds a link gives it its name.
                if (!seen.contains(url)) {
                    seen.insert(url);
                    links.append({pattern.provider, url, field.name});
                }
                // Scanning resumes at the untrimmed end of the match, so the stripped punctuation
                // is not rescanned and matches of one pattern never overlap.
                at = end;
            }
        }
    }
    return links;
}

std::optional<MeetingLink> first(const EventFields &fields)
{
    const QList<MeetingLink> links = find(fields);
    return links.isEmpty() ? std::nullopt : std::make_optional(links.first());
}

} // namespace orvi::MeetingLinkFinder
