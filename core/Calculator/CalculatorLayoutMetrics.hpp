#pragma once

// The calculator tab's sizes, and whether the keypad fits in the height there is.

namespace orvi::CalculatorLayoutMetrics {

inline constexpr double fieldHeight = 40;
inline constexpr double resultHeight = 36;
inline constexpr double sectionSpacing = 6;
inline constexpr double keySpacing = 5;
inline constexpr double verticalPadding = 4;
inline constexpr double minKeyHeight = 22;
inline constexpr double maxKeyHeight = 32;

struct Plan {
    bool showsKeypad = false;
    double keyHeight = 0;

    friend bool operator==(const Plan &, const Plan &) = default;
};

Plan plan(double availableHeight, bool keypadWanted);

} // namespace orvi::CalculatorLayoutMetrics
