#pragma once

// What the controller offers the history for one accepted pasteboard change or capture.

#include "core/Clipboard/ClipboardContent.hpp"
#include "core/Clipboard/ClipboardOrigin.hpp"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace orvi {

struct ClipboardCandidate {
    ClipboardContent content;
    QDateTime date; // becomes createdAt of a new entry, lastCopiedAt of a promoted one
    std::optional<QString> sourceBundleID;
    std::optional<QString> sourceAppName;
    QStringList pasteboardTypes; // every type on the pasteboard at that moment
    ClipboardOrigin origin = ClipboardOrigin::copy;

    friend bool operator==(const ClipboardCandidate &, const ClipboardCandidate &) = default;
};

} // namespace orvi
