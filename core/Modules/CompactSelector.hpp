#pragma once

// Which module fills the closed notch: the highest priority, the earliest among equals.

#include "core/Modules/CompactState.hpp"
#include "core/Modules/ModuleID.hpp"

#include <QList>
#include <optional>
#include <utility>

namespace orvi::CompactSelector {

using Candidate = std::pair<ModuleID, CompactState>;

std::optional<Candidate> pick(const QList<Candidate> &candidates);

} // namespace orvi::CompactSelector
