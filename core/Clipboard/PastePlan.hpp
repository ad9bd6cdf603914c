#pragma once

// What a paste does and tells the user, and the plain text of a clipboard entry.

#include "core/Clipboard/ClipboardContent.hpp"

#include <QString>
#include <optional>

namespace orvi {

enum class PasteAction { writeThenSimulatePaste, writeThenAskUserToPaste, nothingToPaste };

namespace PastePlan {
// Between writing the clipboard (and closing the panel) and sending Ctrl+V.
inline constexpr double simulatePasteDelay = 0.25;
PasteAction plan(bool hasPlainText, bool accessibilityGranted);
QString message(PasteAction action);
} // namespace PastePlan

namespace PlainTextExtractor {
// A text as it is; paths one per line (none for no paths); none for an image.
std::optional<QString> plainText(const ClipboardContent &content);
// Every CR LF pair, then every lone CR, becomes one LF.
QString normalize(const QString &text);
} // namespace PlainTextExtractor

} // namespace orvi
