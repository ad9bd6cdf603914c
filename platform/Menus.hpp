#pragma once

// A menu as plain data: titled items with an action and an optional shortcut, and separators.

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

struct MenuItem {
    // Names the item for later title changes; empty for separators.
    QString id;
    QString title;
    std::optional<QKeyCombination> shortcut;
    std::function<void()> action;
    bool isSeparator = false;

    static MenuItem separator() { return MenuItem {{}, {}, std::nullopt, {}, true}; }
};

} // namespace orvi
