#pragma once

// Tab positions: the selection to draw when the stored one is gone, the arrow keys' neighbour,
// the shortcut label of a position, and a visible/overflow split.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct TabBarSplit {
    QList<int> visible; // ascending
    QList<int> overflow; // ascending
    friend bool operator==(const TabBarSplit &, const TabBarSplit &) = default;
};

namespace TabBarLayout {

std::optional<QString> resolveSelection(const std::optional<QString> &current, const QStringList &tabs);

// Wraps around both ways; a position outside the tabs starts at the first one.
std::optional<int> neighbor(std::optional<int> of, int count, bool forward);

std::optional<QString> shortcutLabel(int tabIndex);
int maxVisible(double width, double tabWidth, double reserved);
TabBarSplit split(int count, int maxVisible, std::optional<int> selected);

} // namespace TabBarLayout

} // namespace orvi
