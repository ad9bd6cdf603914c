/*
 * Cuts outside text to a number of Unicode scalars without splitting a surrogate pair.
 */
#include "core/Text/OutsideText.hpp"

namespace orvi::OutsideText {

QString bounded(QStringView text, qsizetype limit)
{
    // No more scalars than code units.
    if (text.size() <= limit)
        return text.toString();
    qsizetype at = 0;
    for (qsizetype scalars = 0; scalars < limit && at < text.size(); ++scalars)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return text.first(at).toString();
}

} // namespace orvi::OutsideText
