#pragma once

// Path texts as the clipboard shows them.

#include <QString>

namespace orvi::ClipboardPaths {

// The part after the last "/", ignoring trailing slashes; "/" stays "/" and "" stays "".
QString lastComponent(const QString &path);

} // namespace orvi::ClipboardPaths
