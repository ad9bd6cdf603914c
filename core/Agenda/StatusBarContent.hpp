#pragma once

// What the status item shows: a symbol, a title beside it and a tooltip.

#include <QString>
#include <optional>

namespace orvi {

struct StatusBarContent {
    static inline const QString defaultSymbol = QStringLiteral("bolt.fill");
    static inline const QString caffeineSymbol = QStringLiteral("cup.and.saucer.fill");

    QString symbolName;
    QString title; // empty: the symbol alone
    QString tooltip;

    // Empty meeting and pomodoro texts count as absent; an empty keep-awake text stays empty.
    static StatusBarContent compose(const std::optional<QString> &meetingText,
        const std::optional<QString> &pomodoroText, bool caffeineOn,
        const std::optional<QString> &caffeineText);

    friend bool operator==(const StatusBarContent &, const StatusBarContent &) = default;
};

} // namespace orvi
