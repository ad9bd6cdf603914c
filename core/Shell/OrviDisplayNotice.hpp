#pragma once

// Why the display-target preference could not be met, with the message the settings show.

#include <QString>
#include <optional>

namespace orvi {

struct OrviDisplayNotice {
    enum class Kind { none, noBuiltInDisplay, noExternalDisplay, chosenDisplayMissing };

    Kind kind = Kind::none;
    std::optional<QString> name; // only for chosenDisplayMissing

    static OrviDisplayNotice none() { return {}; }
    static OrviDisplayNotice noBuiltInDisplay() { return {Kind::noBuiltInDisplay, std::nullopt}; }
    static OrviDisplayNotice noExternalDisplay() { return {Kind::noExternalDisplay, std::nullopt}; }
    static OrviDisplayNotice chosenDisplayMissing(std::optional<QString> name)
    {
        return {Kind::chosenDisplayMissing, std::move(name)};
    }

    std::optional<QString> message() const;

    friend bool operator==(const OrviDisplayNotice &, const OrviDisplayNotice &) = default;
};

} // namespace orvi
