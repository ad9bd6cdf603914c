#include "core/Clipboard/ClipboardTextMatch.hpp"

#include "core/Text/UserText.hpp"

#include <QHash>

namespace orvi::ClipboardTextMatch {

QString folded(QStringView text)
{
    // Decomposition and case folding work code point by code point, and the marks they leave are
    // dropped, so folding each code point alone gives the same text. ASCII needs no table.
    thread_local QHash<char32_t, QString> cache;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            out.append(QChar(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit));
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < text.size()
                && QChar::isLowSurrogate(text[i + 1].unicode())
            ? 2
            : 1;
        const QStringView point = text.sliced(i, length);
        const char32_t key = length == 2 ? QChar::surrogateToUcs4(point[0], point[1]) : unit;
        auto found = cache.constFind(key);
        if (found == cache.cend())
            found = cache.insert(key, UserText::foldedForSearch(point));
        out.append(*found);
        i += length - 1;
    }
    return out;
}

bool contains(QStringView haystack, const QString &foldedNeedle)
{
    return folded(haystack).contains(foldedNeedle);
}

} // namespace orvi::ClipboardTextMatch
