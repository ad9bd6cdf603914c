#include "core/Clipboard/ClipboardTextMatch.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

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

namespace {
// The fold of each UTF-16 unit of the basic plane that folds to at most one unit (marks fold to
// nothing), filled on first use; `complex` marks units that need the general path.
constexpr char16_t complexUnit = 0xFFFF;
constexpr char16_t droppedUnit = 0xFFFE;

const std::array<char16_t, 0x10000> &unitFolds()
{
    static const auto table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (char32_t u = 0; u < 0x10000; ++u) {
            const char16_t unit = char16_t(u);
            if (QChar::isSurrogate(unit)) {
                (*t)[u] = complexUnit;
                continue;
            }
            const QString f = UserText::foldedForSearch(QStringView(&unit, 1));
            (*t)[u] = f.isEmpty()                               ? droppedUnit
                : f.size() == 1 && f[0].unicode() < droppedUnit ? f[0].unicode()
                                                                : complexUnit;
        }
        return t;
    }();
    return *table;
}
} // namespace

bool contains(QStringView haystack, const QString &foldedNeedle)
{
    // Runs over the whole history on every keystroke: fold into one reused buffer through a
    // table instead of building a new string per item.
    if (foldedNeedle.isEmpty())
        return true;
    const auto &folds = unitFolds();
    thread_local std::u16string buffer;
    buffer.clear();
    buffer.reserve(size_t(haystack.size()));
    for (const QChar c : haystack) {
        const char16_t f = folds[c.unicode()];
        if (f == complexUnit)
            return folded(haystack).contains(foldedNeedle);
        if (f != droppedUnit)
            buffer.push_back(f);
    }
    const std::u16string_view needle(
        reinterpret_cast<const char16_t *>(foldedNeedle.utf16()), size_t(foldedNeedle.size()));
    return std::u16string_view(buffer).find(needle) != std::u16string_view::npos;
}

} // namespace orvi::ClipboardTextMatch
