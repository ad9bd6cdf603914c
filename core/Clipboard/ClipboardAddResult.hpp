#pragma once

// What the history answers when it is offered a copy: the new entry, the promoted one, or why it
// refused.

#include "core/Clipboard/ClipboardItem.hpp"

#include <QString>
#include <optional>

namespace orvi {

struct ClipboardIgnoreReason {
    enum class Kind { ignoredApp, concealedOrTransient, emptyText, tooLarge, paused };
    Kind kind = Kind::paused;
    QString detail; // the bundle identifier (ignoredApp) or the pasteboard type (concealedOrTransient)

    friend bool operator==(const ClipboardIgnoreReason &, const ClipboardIgnoreReason &) = default;
};

struct ClipboardAddResult {
    enum class Kind { added, promoted, ignored };
    Kind kind = Kind::ignored;
    std::optional<ClipboardItem> item; // added and promoted
    std::optional<ClipboardIgnoreReason> reason; // ignored

    static ClipboardAddResult added(const ClipboardItem &item) { return {Kind::added, item, std::nullopt}; }
    static ClipboardAddResult promoted(const ClipboardItem &item)
    {
        return {Kind::promoted, item, std::nullopt};
    }
    static ClipboardAddResult ignored(ClipboardIgnoreReason::Kind reason, const QString &detail = {})
    {
        return {Kind::ignored, std::nullopt, ClipboardIgnoreReason {reason, detail}};
    }

    friend bool operator==(const ClipboardAddResult &, const ClipboardAddResult &) = default;
};

} // namespace orvi
