#include "core/Notes/NoteFileName.hpp"

#include "core/Notes/NoteText.hpp"
#include "core/Notes/NoteTitle.hpp"
#include "core/Text/UserText.hpp"

#include <QTextBoundaryFinder>

#include <charconv>

using namespace Qt::StringLiterals;

namespace orvi::NoteFileName {

namespace {
const QString &dottedExtension()
{
    static const QString ext = u'.' + fileExtension;
    return ext;
}

bool isForbidden(char32_t c)
{
    switch (c) {
    case U'/':
    case U'\\':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
    case U'\0':
        return true;
    default:
        return false;
    }
}

// A character that becomes (part of) one space: a line break, a tab or a space first, or any
// control or format code point in it (the zero-width joiner of an emoji sequence included).
bool isBlankCharacter(QStringView character)
{
    const QList<uint> codePoints = character.toUcs4();
    const char32_t first = codePoints.value(0);
    if (NoteText::isLineBreak(first) || first == U'\t' || first == U' ')
        return true;
    for (const uint c : codePoints) {
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

QString trimEdges(QStringView stem)
{
    qsizetype begin = 0;
    qsizetype end = stem.size();
    while (begin < end && (stem[begin] == u' ' || stem[begin] == u'.'))
        ++begin;
    while (end > begin && (stem[end - 1] == u' ' || stem[end - 1] == u'.'))
        --end;
    return stem.sliced(begin, end - begin).toString();
}

QString withoutLastCharacter(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype last = finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(last, 0));
}

// One or more ASCII digits after an optional sign, within the signed 64-bit range.
bool isInteger(QStringView text)
{
    const qsizetype digitsFrom = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (text.size() == digitsFrom)
        return false;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    const QByteArray number = text.sliced(text[0] == u'+' ? 1 : 0).toLatin1();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    return error == std::errc() && end == number.constData() + number.size();
}
} // namespace

QString fileName(const QString &stem)
{
    return stem + dottedExtension();
}

QString stem(const QString &name)
{
    return name.toLower().endsWith(dottedExtension()) ? name.chopped(dottedExtension().size()) : name;
}

bool isSafe(QStringView name)
{
    if (name.isEmpty() || NoteText::byteLength(name) > maxNameBytes)
        return false;
    if (name.startsWith(u'.'))
        return false;
    if (name.contains(u'/') || name.contains(QChar(0)))
        return false;
    if (!name.toString().toLower().endsWith(dottedExtension()))
        return false;
    return UserText::characterCount(name) > dottedExtension().size();
}

QString safeStem(QStringView title)
{
    // Each character is put in NFC alone: the whole title at once takes Qt time quadratic in its
    // length when a character carries a long run of marks. A character whose NFC form is over
    // 200 bytes can never be in the stem, nor anything after it; one of over 1,000 code units is
    // such a character, since composing at most quarters its code points.
    constexpr qsizetype maxCharacterUnits = 1'000;
    QString stem;
    bool inBlankRun = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title.data(), title.size());
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const QStringView character = title.sliced(start, finder.position() - start);
        start = finder.position();
        if (isBlankCharacter(character)) {
            if (!inBlankRun)
                stem.append(u' ');
            inBlankRun = true;
            continue;
        }
        inBlankRun = false;
        if (character.size() > maxCharacterUnits)
            break;
        const QString nfc = character.toString().normalized(QString::NormalizationForm_C);
        if (isForbidden(nfc.toUcs4().value(0)))
            stem.append(u'-');
        else
            stem.append(nfc);
    }
    stem = trimEdges(stem);
    stem = UserText::leftCharacters(stem, maxStemCharacters);
    while (NoteText::byteLength(stem) > maxStemBytes)
        stem = withoutLastCharacter(stem);
    stem = trimEdges(stem);
    return stem.isEmpty() ? fallbackStem : stem;
}

QString unique(const QString &stem, const QSet<QString> &existing)
{
    QSet<QString> taken;
    for (const QString &name : existing)
        taken.insert(NoteText::key(name));
    QString candidate = stem;
    // The stem as long as it may be before a number of as many digits; another program's file may
    // have a name with no room left for one.
    QString numbered = stem;
    qsizetype digits = 0;
    for (qint64 counter = 2; taken.contains(NoteText::key(fileName(candidate))); ++counter) {
        const QString number = u' ' + QString::number(counter);
        if (number.size() != digits) {
            digits = number.size();
            while (!numbered.isEmpty() && NoteText::byteLength(fileName(numbered + number)) > maxNameBytes)
                numbered = withoutLastCharacter(numbered);
        }
        candidate = numbered + number;
    }
    return candidate;
}

bool sameStemFamily(QStringView current, QStringView desired)
{
    const QString c = NoteText::key(current);
    const QString d = NoteText::key(desired);
    if (c == d)
        return true;
    const QString prefix = d + u' ';
    return c.startsWith(prefix) && isInteger(QStringView(c).sliced(prefix.size()));
}

QString stemForNewNote(QStringView content)
{
    return content.isEmpty() ? newNoteStem : safeStem(NoteTitle::derive(content));
}

std::expected<QString, NotesError> nameForTitle(
    const QString &fileName, QStringView content, const QSet<QString> &others)
{
    if (NoteText::isBlank(content))
        return fileName;
    const QString desired = safeStem(NoteTitle::derive(content));
    if (sameStemFamily(stem(fileName), desired))
        return fileName;
    const QString newName = NoteFileName::fileName(unique(desired, others));
    if (!isSafe(newName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    return newName;
}

} // namespace orvi::NoteFileName
