#pragma once

// The program's own writes to the clipboard, told to the clipboard history so that it does not record
// them as the user's copies.

#include <QtGlobal>
#include <functional>

namespace orvi {

// Set by the clipboard wiring; whoever writes calls it with the change count after the write.
inline std::function<void(qint64 changeCount)> onOwnPasteboardWrite;

} // namespace orvi
