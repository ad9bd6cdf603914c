#pragma once

// The ordering and digit-shortcut rules of the tab list.

#include "core/Modules/ModuleID.hpp"

#include <QList>
#include <optional>

namespace orvi::ModuleLayout {

inline constexpr int maxDigitShortcuts = 9;

// Saved ids that are available come first in their saved order, then the other available ids in
// their own order; unavailable saved ids are dropped and every id appears once, at its first place.
QList<ModuleID> ordered(const QList<ModuleID> &available, const QList<ModuleID> &saved);

// The digit of the shortcut for a tab (index 0 to 8 gives 1 to 9); none for any other index.
std::optional<int> digit(int tabIndex);

// The tab a digit selects (1 to 9, and not past the last tab); none otherwise.
std::optional<int> tabIndex(int digit, int tabCount);

} // namespace orvi::ModuleLayout
