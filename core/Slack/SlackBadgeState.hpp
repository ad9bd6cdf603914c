#pragma once

// One reading of Slack's Dock badge as the user sees it: nine states, each with its message and the
// steps that repair it.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct SlackBadgeState {
    enum class Kind {
        count,
        dot,
        unknownMark,
        readFailed,
        needsAccessibility,
        slackNotRunning,
        dockUnreadable,
        slackNotInDock,
        noBadge,
    };

    Kind kind = Kind::noBadge;
    qint64 count = 0; // of `count`
    bool capped = false; // of `count`
    QString text; // of `dot` and `unknownMark`
    int code = 0; // of `readFailed`

    static SlackBadgeState makeCount(qint64 count, bool capped)
    {
        return {Kind::count, count, capped, {}, 0};
    }
    static SlackBadgeState makeDot(const QString &text) { return {Kind::dot, 0, false, text, 0}; }
    static SlackBadgeState makeUnknownMark(const QString &text)
    {
        return {Kind::unknownMark, 0, false, text, 0};
    }
    static SlackBadgeState makeReadFailed(int code) { return {Kind::readFailed, 0, false, {}, code}; }
    static SlackBadgeState make(Kind kind) { return {kind, 0, false, {}, 0}; }

    // First match wins: trust, Slack running, Dock items, Slack's item, the badge read, the badge text.
    static SlackBadgeState evaluate(bool accessibilityTrusted, bool slackRunning, qsizetype dockItemCount,
        bool slackItemFound, const std::optional<QString> &rawBadge, std::optional<int> labelError);
    // The codes that mean the item simply carries no badge.
    static bool isNormalNoBadgeError(int code);
    // The state a badge text gives once the item was found and read.
    static SlackBadgeState fromBadgeText(const std::optional<QString> &rawBadge);

    QString message() const;
    qint64 unreadCount() const { return kind == Kind::count ? count : 0; }
    bool hasUnread() const { return kind == Kind::dot || (kind == Kind::count && count > 0); }
    QStringList steps() const;
    // The case name with its values, for log lines and the module summary.
    QString debugText() const;

    friend bool operator==(const SlackBadgeState &, const SlackBadgeState &) = default;
};

} // namespace orvi
