#pragma once

// The texts a row shows for a video: playing time, file size, and both joined.

#include "core/Clipboard/ClipboardVideoInfo.hpp"

#include <QString>

namespace orvi::ClipboardVideoFormat {

// "0:05", "12:34", "1:00:00"; non-finite or negative values give "0:00".
QString duration(double seconds);
// "1,5 MB", "10 MB", "1,0 GB" (mebibytes and gibibytes, decimal comma); negative gives "0 MB".
QString fileSize(qint64 bytes);
// The size and the duration, those present, joined by " · ".
QString metaText(const ClipboardVideoInfo &info);

} // namespace orvi::ClipboardVideoFormat
