/*
 * Name-comparison helpers for lyrics matching: artist keys built from TitleNormalizer comparison
 * keys, a whole-word containment test on such keys, and a check that optional text is not blank.
 */
#include "core/LRCLIB/LRCLIBMatcher.hpp"

#include "core/LRCLIB/TitleNormalizer.hpp"

namespace orvi {

QStringList LRCLIBMatcher::artistKeys(const QString &artist)
{
    QStringList keys;
    const QString whole = TitleNormalizer::comparisonKey(artist);
    if (!whole.isEmpty())
        keys.append(whole);
    const QString primary = TitleNormalizer::comparisonKey(TitleNormalizer::primaryArtist(artist));
    if (!primary.isEmpty() && primary != whole)
        keys.append(primary);
    return keys;
}

bool LRCLIBMatcher::containsWords(const QString &haystack, const QString &needle)
{
    if (needle.isEmpty())
        return false;
    // Padding both strings with spaces lets only whole-word runs match: needle "ac" is found in
    // "ac dc" but not in "back dc", because " ac " must appear.
    return (u' ' + haystack + u' ').contains(u' ' + needle + u' ');
}

bool LRCLIBMatcher::hasText(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

} // namespace orvi
