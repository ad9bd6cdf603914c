/*
 * Scores catalogue entries against the query's tokens after normalizing each entry's texts through
 * the same helper used for the query. For each entry, search prepares the normalized fields and
 * scores every token with scoreToken. It drops the entry at the first token that scores zero.
 * Entries that remain get a total that folds in catalogue position as a tiebreaker and are then
 * stable-sorted from highest to lowest.
 */
#include "core/Settings/OrviSettingsSearch.hpp"

#include "core/Settings/OrviSearchText.hpp"
#include "core/Settings/OrviSettingsCatalog.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::OrviSettingsSearch {

namespace {
// `token` begins `text` or one of its words.
bool beginsWord(const QString &text, const QString &token)
{
    // A word start is found only after a space, so the token "hist" matches "clipboard history"
    // through " hist".
    return text.startsWith(token) || text.contains(u' ' + token);
}

struct PreparedEntry {
    QString title;
    QString summary;
    QString groupAndTab;
    QStringList keywords;
};

PreparedEntry prepare(const OrviSettingsEntry &entry)
{
    PreparedEntry prepared {OrviSearchText::normalize(entry.title), OrviSearchText::normalize(entry.summary),
        OrviSearchText::normalize(QString(entry.group + u' ' + OrviSettingsTabs::title(entry.tab))), {}};
    for (const QString &keyword : entry.keywords)
        prepared.keywords.append(OrviSearchText::normalize(keyword));
    return prepared;
}

// Takes the best of the title, keyword and group-or-tab matches, and counts the summary only when
// nothing else matched. For example, a token inside the title (60) that also begins a keyword (50)
// scores 60.
int scoreToken(const PreparedEntry &entry, const QString &token)
{
    int score = 0;
    if (beginsWord(entry.title, token))
        score = titleWordStart;
    else if (entry.title.contains(token))
        score = titleInside;
    for (const QString &keyword : entry.keywords) {
        if (beginsWord(keyword, token))
            score = std::max(score, keywordWordStart);
        else if (keyword.contains(token))
            score = std::max(score, keywordInside);
    }
    if (entry.groupAndTab.contains(token))
        score = std::max(score, groupOrTab);
    if (score == 0 && entry.summary.contains(token))
        score = summary;
    return score;
}
} // namespace

QList<OrviSettingsMatch> search(QStringView query, const QList<OrviSettingsEntry> &entries)
{
    const QStringList tokens = OrviSearchText::tokens(query);
    if (tokens.isEmpty())
        return {};
    QList<OrviSettingsMatch> matches;
    for (qsizetype position = 0; position < entries.size(); ++position) {
        const PreparedEntry prepared = prepare(entries[position]);
        qint64 total = 0;
        bool matched = true;
        for (const QString &token : tokens) {
            const int score = scoreToken(prepared, token);
            if (score == 0) {
                matched = false;
                break;
            }
            total += score;
        }
        if (matched)
            matches.append({entries[position], total * 1000 - position});
    }
    std::stable_sort(matches.begin(), matches.end(),
        [](const OrviSettingsMatch &a, const OrviSettingsMatch &b) { return a.score > b.score; });
    return matches;
}

QList<OrviSettingsMatch> search(QStringView query)
{
    return search(query, OrviSettingsCatalog::entries());
}

} // namespace orvi::OrviSettingsSearch
