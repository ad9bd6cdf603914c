#include "core/Clipboard/ClipboardTextMatch.hpp"

#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>

#include "core/Text/UserText.hpp"

#include <QHash>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvi::ClipboardTextMatch {

namespace {
// The fold of each UTF-16 unit of the basic plane that folds to at most one unit (marks fold to
// nothing); `complexUnit` marks units that need the general path. Each unit is worked out the first
// time a text has it: the whole plane up front costs tens of milliseconds. 0 is a unit not yet
// worked out (no unit past ASCII folds to it); the table starts as zeroed memory, never touched
// for units no text has.
constexpr char16_t complexUnit = 0xFFFF;
constexpr char16_t droppedUnit = 0xFFFE;
constexpr char16_t unknownUnit = 0;

std::array<std::atomic<char16_t>, 0x10000> unitFolds;

char16_t foldOfUnit(char16_t unit)
{
    if (QChar::isSurrogate(unit))
        return complexUnit;
    const QString f = UserText::foldedForSearch(QStringView(&unit, 1));
    return f.isEmpty()                                                                   ? droppedUnit
        : f.size() == 1 && f[0].unicode() != unknownUnit && f[0].unicode() < droppedUnit ? f[0].unicode()
                                                                                         : complexUnit;
}

// Texts are folded on several threads: a unit two of them work out at once gets the same value.
inline char16_t unitFold(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
    std::atomic<char16_t> &slot = unitFolds[unit];
    char16_t f = slot.load(std::memory_order_relaxed);
    if (f == unknownUnit) {
        f = foldOfUnit(unit);
        slot.store(f, std::memory_order_relaxed);
    }
    return f;
}

// The fold of one code point that the table does not hold.
const QString &complexFold(QStringView point)
{
    thread_local QHash<char32_t, QString> cache;
    const char32_t key = point.size() == 2 ? QChar::surrogateToUcs4(point[0], point[1]) : point[0].unicode();
    auto found = cache.constFind(key);
    if (found == cache.cend())
        found = cache.insert(key, UserText::foldedForSearch(point));
    return *found;
}
} // namespace

QString folded(QStringView text)
{
    // Decomposition and case folding work code point by code point, and the marks they leave are
    // dropped, so folding each code point alone gives the same text.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char16_t f = unitFold(unit);
        if (f == droppedUnit)
            continue;
        if (f != complexUnit) {
            out.append(QChar(f));
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < text.size()
                && QChar::isLowSurrogate(text[i + 1].unicode())
            ? 2
            : 1;
        out.append(complexFold(text.sliced(i, length)));
        i += length - 1;
    }
    return out;
}

bool contains(QStringView haystack, const QString &foldedNeedle)
{
    // Runs over short texts of every entry on each keystroke: fold into one reused buffer
    // instead of building a new string per entry.
    if (foldedNeedle.isEmpty())
        return true;
    thread_local std::u16string buffer;
    buffer.clear();
    buffer.reserve(size_t(haystack.size()));
    for (const QChar c : haystack) {
        const char16_t f = unitFold(c.unicode());
        if (f == complexUnit)
            return folded(haystack).contains(foldedNeedle);
        if (f != droppedUnit)
            buffer.push_back(f);
    }
    return QStringView(buffer.data(), qsizetype(buffer.size())).contains(foldedNeedle);
}

namespace {
// Characters from most to least frequent in Portuguese and English texts; any other is rarer.
constexpr char16_t commonest[] = u" eaosrindmutlcphvgbfqzjxkyw";

qsizetype commonness(char16_t c)
{
    for (qsizetype i = 0; commonest[i] != 0; ++i)
        if (commonest[i] == c)
            return qsizetype(std::size(commonest)) - i;
    return 0;
}
} // namespace

Needle::Needle(QString folded)
    : m_text(std::move(folded))
{
    const auto rarer = [&](qsizetype i, qsizetype than) {
        return commonness(m_text[i].unicode()) < commonness(m_text[than].unicode());
    };
    for (qsizetype i = 1; i < m_text.size(); ++i)
        if (rarer(i, m_anchor))
            m_anchor = i;
    m_second = m_anchor == 0 && m_text.size() > 1 ? 1 : 0;
    for (qsizetype i = 0; i < m_text.size(); ++i)
        if (i != m_anchor && rarer(i, m_second))
            m_second = i;
}

namespace {
// Where the needle may start in a text, and what to compare there.
struct Scan {
    const char16_t *text;
    qsizetype starts; // positions 0 … starts - 1
    const char16_t *needle;
    qsizetype length;
    qsizetype anchorAt;
    qsizetype secondAt;

    bool wholeAt(qsizetype at) const
    {
        return std::memcmp(text + at, needle, size_t(length) * sizeof(char16_t)) == 0;
    }
};

#if defined(__SSE2__)
// Tests eight starts at once and leaves `at` on the first start it did not test.
// Two mask bits per 16-bit lane: clearing the lowest set bit twice moves to the next lane.
bool scanBy8(const Scan &s, qsizetype &at)
{
    const __m128i anchors = _mm_set1_epi16(short(s.needle[s.anchorAt]));
    const __m128i seconds = _mm_set1_epi16(short(s.needle[s.secondAt]));
    const auto load
        = [&](qsizetype from) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(s.text + from)); };
    for (; at + 8 <= s.starts; at += 8) {
        const __m128i both = _mm_and_si128(
            _mm_cmpeq_epi16(load(at + s.anchorAt), anchors), _mm_cmpeq_epi16(load(at + s.secondAt), seconds));
        for (unsigned mask = unsigned(_mm_movemask_epi8(both)); mask != 0; mask &= mask - 1, mask &= mask - 1)
            if (s.wholeAt(at + std::countr_zero(mask) / 2))
                return true;
    }
    return false;
}
#endif
} // namespace

bool Needle::isIn(QStringView haystack) const
{
    const qsizetype n = m_text.size();
    if (n == 0)
        return true;
    if (haystack.size() < n)
        return false;
    const Scan scan {haystack.utf16(), haystack.size() - n + 1,
        reinterpret_cast<const char16_t *>(m_text.utf16()), n, m_anchor, m_second};
    qsizetype at = 0;
#if defined(__SSE2__)
    if (scanBy8(scan, at))
        return true;
#endif
    const char16_t anchor = scan.needle[m_anchor];
    const char16_t second = scan.needle[m_second];
    for (; at < scan.starts; ++at)
        if (scan.text[at + m_anchor] == anchor && scan.text[at + m_second] == second && scan.wholeAt(at))
            return true;
    return false;
}

} // namespace orvi::ClipboardTextMatch
