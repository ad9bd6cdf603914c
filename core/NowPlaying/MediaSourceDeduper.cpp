/*
 * Filters a source list in two passes, each keeping the input order. The first pass drops
 * system-feed entries whose bundle id is one of the two native player ids. The second drops
 * system-feed entries carrying safariBundleID whose title key matches the title key of a tab
 * source. Both passes read only kind, bundleID and title, so sources of any other kind always pass
 * through.
 */
#include "core/NowPlaying/MediaSourceDeduper.hpp"

#include "core/Text/UserText.hpp"

#include <QRegularExpression>

namespace orvi::MediaSourceDeduper {

namespace {
// Lower case, white space of any kind collapsed to one space and trimmed.
QString titleKey(const QString &title)
{
    // Static, so the pattern is built once; the Unicode option lets \s match non-ASCII white
    // space, such as a no-break space.
    static const QRegularExpression whiteSpace(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // SkipEmptyParts drops the empty pieces left by leading or trailing white space, so "
    // Song\tTitle " gives "song title" and a blank title gives an empty key.
    return title.toLower().split(whiteSpace, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

bool matches(const QString &key, const QString &tabKey)
{
    if (key == tabKey)
        return true;
    const qsizetype keyLength = UserText::characterCount(key);
    const qsizetype tabLength = UserText::characterCount(tabKey);
    const bool keyShorter = keyLength <= tabLength;
    const QString &shorter = keyShorter ? key : tabKey;
    const QString &longer = keyShorter ? tabKey : key;
    // Both keys must exceed 3 characters: "live" and "live at home" match, since 4 > 3 and the
    // longer contains the shorter, while a 3-character key matches only by equality.
    return std::min(keyLength, tabLength) > 3 && longer.contains(shorter);
}
} // namespace

bool isNativePlayer(const std::optional<QString> &bundleID)
{
    return bundleID && (*bundleID == spotifyBundleID || *bundleID == musicBundleID);
}

QList<MediaSource> dropNativeDuplicates(const QList<MediaSource> &sources)
{
    QList<MediaSource> kept;
    for (const MediaSource &source : sources)
        if (source.kind != MediaSourceKind::systemNowPlaying || !isNativePlayer(source.bundleID))
            kept.append(source);
    return kept;
}

QList<MediaSource> dropSafariDuplicates(const QList<MediaSource> &sources)
{
    QStringList tabKeys;
    for (const MediaSource &source : sources) {
        if (source.kind != MediaSourceKind::safariTab)
            continue;
        if (const QString key = titleKey(source.title); !key.isEmpty())
            tabKeys.append(key);
    }
    // With no keyed tab nothing can match, so the input comes back unchanged.
    if (tabKeys.isEmpty())
        return sources;
    QList<MediaSource> kept;
    for (const MediaSource &source : sources) {
        if (source.kind == MediaSourceKind::systemNowPlaying && source.bundleID == safariBundleID) {
            const QString key = titleKey(source.title);
            if (!key.isEmpty() && std::any_of(tabKeys.cbegin(), tabKeys.cend(), [&](const QString &t) {
                    return matches(key, t);
                }))
                continue;
        }
        kept.append(source);
    }
    return kept;
}

QList<MediaSource> apply(const QList<MediaSource> &sources)
{
    // The two passes remove disjoint sets, and the tab keys come from tab sources that the first
    // pass never drops, so the result does not depend on this order.
    return dropSafariDuplicates(dropNativeDuplicates(sources));
}

} // namespace orvi::MediaSourceDeduper
