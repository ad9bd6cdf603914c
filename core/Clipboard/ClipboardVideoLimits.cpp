/*
 * Checks the chosen source-size limit against a fixed option list and decides whether a video and
 * its thumbnail fall within bounds.
 */
#include "core/Clipboard/ClipboardVideoLimits.hpp"

namespace orvi::ClipboardVideoLimits {

QList<int> sourceLimitOptionsGB()
{
    return {1, 2, 4, 8};
}

int clampSourceLimitGB(qint64 gb)
{
    for (const int option : sourceLimitOptionsGB())
        if (option == gb)
            return option;
    return defaultSourceLimitGB;
}

qint64 sourceLimitBytes(qint64 gb)
{
    // Shifting by 30 multiplies by 2^30, so the default of 2 gives 2147483648 bytes; an unlisted
    // choice such as 3 becomes 2 first.
    return qint64(clampSourceLimitGB(gb)) << 30;
}

bool shouldGenerateThumbnail(std::optional<qint64> fileBytes, qint64 limitBytes)
{
    return !fileBytes || (*fileBytes >= 0 && *fileBytes <= limitBytes);
}

bool thumbnailFits(qint64 byteCount)
{
    return byteCount >= 1 && byteCount <= maxThumbnailBytes;
}

} // namespace orvi::ClipboardVideoLimits
