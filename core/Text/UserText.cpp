#include "core/Text/UserText.hpp"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

namespace orvi::UserText {

namespace {
// Offset (UTF-16 units) at which the character after `count` characters starts, or -1 when the
// text holds no more than `count` characters.
qsizetype boundaryAfter(QStringView text, qsizetype count)
{
    if (count <= 0)
        return text.isEmpty() ? -1 : 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype seen = 0;
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count)
            return finder.position() < text.size() ? finder.position() : -1;
    }
    return -1;
}
} // namespace

qsizetype characterCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString leftCharacters(QStringView text, qsizetype count)
{
    const qsizetype end = boundaryAfter(text, count);
    return end < 0 ? text.toString() : text.first(end).toString();
}

QString truncated(QStringView text, qsizetype limit, QStringView marker)
{
    const qsizetype end = boundaryAfter(text, limit);
    if (end < 0)
        return text.toString();
    return text.first(end).toString() + marker.toString();
}

QString trimmedSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString flattenedToOneLine(QStringView text)
{
    QString out = text.toString();
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

namespace {
// Folding works code point by code point: decomposition maps each code point alone, and the only
// code points that canonical reordering moves (those of a non-zero combining class) are marks,
// which folding drops; case folding looks at no context. So the fold of a text is the folds of its
// code points one after the other, read from tables built once per block of 256 code points
// (Qt's whole-text normalisation takes time quadratic in the length on some texts).
enum class Decomposition { canonical, compatibility };

struct FoldBlock {
    // The fold of code point `first + i` is units[offsets[i] .. offsets[i + 1]).
    std::array<quint16, 257> offsets {};
    std::u16string units;
};

constexpr char32_t blockSize = 256;
constexpr char32_t blockCount = 0x110000 / blockSize;

bool isMark(char32_t c)
{
    const auto category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

bool hasDecomposition(char32_t c, Decomposition kind)
{
    const auto tag = QChar::decompositionTag(c);
    return kind == Decomposition::compatibility ? tag != QChar::NoDecomposition : tag == QChar::Canonical;
}

QString foldOfCodePoint(char32_t c, Decomposition kind)
{
    // Lone surrogates stay as they are.
    if (QChar::isSurrogate(c))
        return QString(QChar(char16_t(c)));
    const bool caseless = QChar::toLower(c) == c && QChar::toUpper(c) == c && QChar::toCaseFolded(c) == c;
    if (!hasDecomposition(c, kind) && caseless)
        return isMark(c) ? QString() : QString::fromUcs4(&c, 1);
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(
        kind == Decomposition::compatibility ? QString::NormalizationForm_KD : QString::NormalizationForm_D);
    QString kept;
    for (const char32_t part : decomposed.toUcs4())
        if (!isMark(part))
            kept += QString::fromUcs4(&part, 1);
    return kept.toCaseFolded();
}

const FoldBlock *makeBlock(char32_t first, Decomposition kind)
{
    auto block = new FoldBlock;
    for (char32_t i = 0; i < blockSize; ++i) {
        const QString fold = foldOfCodePoint(first + i, kind);
        block->units.append(reinterpret_cast<const char16_t *>(fold.utf16()), size_t(fold.size()));
        block->offsets[i + 1] = quint16(block->units.size());
    }
    return block;
}

// The block holding `c`, made on first use by whichever thread needs it first.
const FoldBlock &blockOf(char32_t c, Decomposition kind)
{
    static std::atomic<const FoldBlock *> blocks[2][blockCount] {};
    std::atomic<const FoldBlock *> &slot = blocks[int(kind)][c / blockSize];
    const FoldBlock *block = slot.load(std::memory_order_acquire);
    if (block)
        return *block;
    const FoldBlock *made = makeBlock(c - c % blockSize, kind);
    if (slot.compare_exchange_strong(block, made, std::memory_order_acq_rel))
        return *made;
    delete made;
    return *block;
}

QString folded(QStringView text, Decomposition kind, OtherSpaces otherSpaces)
{
    const qsizetype size = text.size();
    const char16_t *in = text.utf16();
    // Folds are rarely longer than what they fold; the buffer grows when one is.
    QString out(size, Qt::Uninitialized);
    char16_t *buffer = reinterpret_cast<char16_t *>(out.data());
    qsizetype length = 0;
    const auto append = [&](const char16_t *units, qsizetype count) {
        if (length + count > out.size()) {
            out.resize(std::max(out.size() * 2, length + count));
            buffer = reinterpret_cast<char16_t *>(out.data());
        }
        std::copy_n(units, count, buffer + length);
        length += count;
    };
    const FoldBlock *block = nullptr;
    char32_t blockIndex = blockCount;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            const char16_t lowered = unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
            if (length < out.size())
                buffer[length++] = lowered;
            else
                append(&lowered, 1);
            continue;
        }
        char32_t c = unit;
        qsizetype units = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            c = QChar::surrogateToUcs4(unit, in[i + 1]);
            units = 2;
        }
        i += units - 1;
        if (otherSpaces == OtherSpaces::kept && QChar::category(c) == QChar::Separator_Space) {
            append(in + i + 1 - units, units);
            continue;
        }
        // Texts mostly stay in one block (Portuguese in the first): look it up again only on a change.
        if (c / blockSize != blockIndex) {
            blockIndex = c / blockSize;
            block = &blockOf(c, kind);
        }
        const char32_t at = c % blockSize;
        const qsizetype from = block->offsets[at];
        const qsizetype count = block->offsets[at + 1] - from;
        if (count == 1 && length < out.size())
            buffer[length++] = block->units[size_t(from)];
        else
            append(block->units.data() + from, count);
    }
    out.truncate(length);
    return out;
}
} // namespace

QString foldedWithoutMarks(QStringView text, QString::NormalizationForm form)
{
    Q_ASSERT(form == QString::NormalizationForm_D || form == QString::NormalizationForm_KD);
    return folded(text,
        form == QString::NormalizationForm_KD ? Decomposition::compatibility : Decomposition::canonical,
        OtherSpaces::toSpace);
}

QString foldedForSearch(QStringView text, OtherSpaces otherSpaces)
{
    return folded(text, Decomposition::compatibility, otherSpaces);
}

bool containsFolded(QStringView haystack, QStringView needle)
{
    if (needle.isEmpty())
        return true;
    return foldedForSearch(haystack).contains(foldedForSearch(needle));
}

} // namespace orvi::UserText
