#pragma once

// On which screens the panel is shown: the stored choice. The resolver lives beside it.

#include <QString>
#include <optional>

namespace orvi {

enum class OrviDisplayMode { all, builtIn, external, specific };

namespace OrviDisplayModes {
QString rawValue(OrviDisplayMode mode);
std::optional<OrviDisplayMode> fromRaw(const QString &raw);
} // namespace OrviDisplayModes

struct OrviDisplayPreference {
    OrviDisplayMode mode = OrviDisplayMode::all;
    std::optional<QString> targetID;
    std::optional<QString> targetName;
    friend bool operator==(const OrviDisplayPreference &, const OrviDisplayPreference &) = default;
};

} // namespace orvi
