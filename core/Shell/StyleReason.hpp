#pragma once

// Why a screen got its closed style: its own override, the general mode, or the automatic choice.

#include "core/Shell/ScreenMetrics.hpp"

#include <QString>

namespace orvi {

struct StyleReason {
    enum class Kind { screenOverride, generalMode, automatic };

    Kind kind = Kind::automatic;
    ShellStyle style = ShellStyle::pill; // for screenOverride and generalMode
    bool hasNotch = false; // for automatic

    static StyleReason screenOverride(ShellStyle style) { return {Kind::screenOverride, style, false}; }
    static StyleReason generalMode(ShellStyle style) { return {Kind::generalMode, style, false}; }
    static StyleReason automatic(bool hasNotch) { return {Kind::automatic, ShellStyle::pill, hasNotch}; }

    QString text() const;

    friend bool operator==(const StyleReason &, const StyleReason &) = default;
};

} // namespace orvi
