/*
 * Reads a note's title and preview through NoteText::forEachLine. derive stops at the first line
 * that keeps text once its marks are gone. preview skips the first non-empty line and gathers the
 * ones after it.
 */
#include "core/Notes/NoteTitle.hpp"

#include "core/Notes/NoteText.hpp"
#include "core/Text/UserText.hpp"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi::NoteTitle {

namespace {
bool isMark(QChar c)
{
    return c == u'#' || c == u'>' || c == u'-' || c == u'*' || c == u'+';
}
} // namespace

QString derive(QStringView text)
{
    QString title;
    NoteText::forEachLine(text, [&](QStringView line) {
        QString candidate = NoteText::trimmed(line);
        // Marks are peeled one at a time, with the white space after each, so "## > Idea" becomes
        // "Idea". A line of only marks, such as "---", yields nothing, and the next line is tried.
        while (!candidate.isEmpty() && isMark(candidate.front()))
            candidate = NoteText::trimmedWhiteSpace(QStringView(candidate).sliced(1));
        if (candidate.isEmpty())
            return true;
        title = UserText::leftCharacters(candidate, maxLength);
        return false;
    });
    return title.isEmpty() ? u"Sem título"_s : title;
}

QString preview(QStringView text, qsizetype limit)
{
    QStringList collected;
    bool skippedTitleLine = false;
    NoteText::forEachLine(text, [&](QStringView line) {
        const QString trimmedLine = NoteText::trimmed(line);
        if (trimmedLine.isEmpty())
            return true;
        if (!skippedTitleLine) {
            skippedTitleLine = true;
            return true;
        }
        collected.append(trimmedLine);
        // Gathering stops once the joined text reaches the limit. The cut below then trims the
        // last line that went past it.
        return UserText::characterCount(collected.join(u' ')) < limit;
    });
    return UserText::leftCharacters(collected.join(u' '), limit);
}

} // namespace orvi::NoteTitle
