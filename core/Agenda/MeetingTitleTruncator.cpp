/*
 * Collapses a title's whitespace into single spaces and shortens it to a clamped limit, counting
 * characters through UserText rather than in UTF-16 units.
 */
#include "core/Agenda/MeetingTitleTruncator.hpp"

#include "core/Text/UserText.hpp"

#include <QStringList>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi::MeetingTitleTruncator {

QString truncate(QStringView title, qsizetype limit)
{
    // QChar::isSpace is the White_Space property, line breaks included; every such code point is
    // in the basic plane.
    QStringList words;
    QString word;
    for (const QChar c : title) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        words.append(word);
    const QString joined = words.join(u' ');
    if (joined.isEmpty())
        return u"(sem título)"_s;
    limit = std::clamp(limit, minChars, maxChars);
    if (UserText::characterCount(joined) <= limit)
        return joined;
    // One character is reserved for the ellipsis. With limit 8, "Weekly sync call" is cut to
    // "Weekly ", loses the trailing space and becomes "Weekly…".
    QString cut = UserText::leftCharacters(joined, limit - 1);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut + u"…"_s;
}

} // namespace orvi::MeetingTitleTruncator
