/*
 * Decides whether a Dock item is Slack's, first from its bundle identifier and then from its
 * title. `matchKind` tests one item and `pick` scans parallel lists of titles and identifiers,
 * returning the index and which test matched ("bundle" or "nome").
 */
#include "core/Slack/SlackDockMatcher.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

bool SlackDockMatcher::isSlackBundleID(const std::optional<QString> &id)
{
    if (!id)
        return false;
    const QString lower = id->toLower();
    if (lower.isEmpty())
        return false;
    // Lowercasing first lets an identifier in any letter case match. The required dot means a
    // child identifier such as bundleID + ".helper" matches, while a longer name that only shares
    // the prefix does not.
    return lower == bundleID || lower.startsWith(bundleID + u'.');
}

bool SlackDockMatcher::isSlackTitle(const std::optional<QString> &title)
{
    if (!title)
        return false;
    const QString lower = title->trimmed().toLower();
    return lower == u"slack"_s || lower.startsWith(u"slack "_s) || lower.startsWith(u"slack("_s);
}

std::optional<QString> SlackDockMatcher::matchKind(
    const std::optional<QString> &title, const std::optional<QString> &id)
{
    if (isSlackBundleID(id))
        return u"bundle"_s;
    if (isSlackTitle(title))
        return u"nome"_s;
    return std::nullopt;
}

std::optional<SlackDockMatcher::Match> SlackDockMatcher::pick(
    const QStringList &titles, const QList<std::optional<QString>> &bundleIDs)
{
    // Items past the end of `bundleIDs` have no identifier and are skipped here. The whole list is
    // searched by identifier before any title is tried, so an identifier match at index 3 beats a
    // title match at index 0.
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (i < bundleIDs.size() && isSlackBundleID(bundleIDs[i]))
            return Match {i, u"bundle"_s};
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (isSlackTitle(titles[i]))
            return Match {i, u"nome"_s};
    return std::nullopt;
}

} // namespace orvi
