#pragma once

// Which Dock item is Slack's: by bundle identifier first, by title otherwise.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::SlackDockMatcher {

inline const QString bundleID = QStringLiteral("com.tinyspeck.slackmacgap");

struct Match {
    qsizetype index = 0;
    QString matchedBy; // "bundle" or "nome"
    friend bool operator==(const Match &, const Match &) = default;
};

// Slack's identifier or any identifier under it, in any letter case.
bool isSlackBundleID(const std::optional<QString> &id);
// "slack", or a title that begins with "slack " or "slack(", trimmed and in any letter case.
bool isSlackTitle(const std::optional<QString> &title);
std::optional<QString> matchKind(const std::optional<QString> &title, const std::optional<QString> &id);
// A bundle match anywhere wins over an earlier title match.
std::optional<Match> pick(const QStringList &titles, const QList<std::optional<QString>> &bundleIDs);

} // namespace orvi::SlackDockMatcher
