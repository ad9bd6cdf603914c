#pragma once

// The names of accessibility error codes, as the diagnosis texts write them.

#include <QString>
#include <optional>

namespace orvi::AXErrorNames {

inline constexpr int noValue = -25212;
inline constexpr int attributeUnsupported = -25205;
inline constexpr int apiDisabled = -25211;

// "desconhecido" for a code outside the table.
QString name(int code);
// "AXError <code> (<name>)", or "sem código".
QString describe(std::optional<int> code);

} // namespace orvi::AXErrorNames
