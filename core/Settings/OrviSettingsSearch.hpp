#pragma once

// Scores the settings catalogue against a typed query: every word must match somewhere in an
// entry; a word at the start of a title word counts most, a word only in the summary least.

#include "core/Settings/OrviSettingsEntry.hpp"

#include <QList>
#include <QStringView>

namespace orvi {

struct OrviSettingsMatch {
    OrviSettingsEntry entry;
    // Higher is better: the sum of the words' scores times 1000, less the entry's position.
    qint64 score = 0;

    friend bool operator==(const OrviSettingsMatch &, const OrviSettingsMatch &) = default;
};

namespace OrviSettingsSearch {

// Per-word scores.
inline constexpr int titleWordStart = 100;
inline constexpr int titleInside = 60;
inline constexpr int keywordWordStart = 50;
inline constexpr int keywordInside = 35;
inline constexpr int groupOrTab = 20;
inline constexpr int summary = 10;

// Matches of `entries` best first; ties keep the entries' order. A blank query matches nothing.
QList<OrviSettingsMatch> search(QStringView query, const QList<OrviSettingsEntry> &entries);
// Over the whole catalogue.
QList<OrviSettingsMatch> search(QStringView query);

} // namespace OrviSettingsSearch

} // namespace orvi
