/*
 * Builds the player query and command scripts as text and checks a script's layout. query returns
 * eight fields, in the order the parser reads them, joined by character id 31 (U+001F, the
 * parser's separator). structureProblems returns Portuguese descriptions of layout problems, empty
 * when it finds none.
 */
#include "core/NowPlaying/PlayerQueryScripts.hpp"

#include "core/Text/UserText.hpp"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace orvi::PlayerQueryScripts {

QString query(const QString &bundleID)
{
    // A stopped player returns that single word, which the parser turns into nothing since it has
    // fewer than six fields.
    QStringList lines {
        u"tell application id \""_s + bundleID + u'"',
        u"    if player state is stopped then return \"stopped\""_s,
        u"    if player state is playing then"_s,
        u"        set orviState to \"playing\""_s,
        u"    else"_s,
        u"        set orviState to \"paused\""_s,
        u"    end if"_s,
        u"    set orviSep to (character id 31)"_s,
    };
    // Every field starts as empty text, so a failing try block still leaves all eight fields in
    // the reply.
    for (const QString &name : {u"orviTitle"_s, u"orviArtist"_s, u"orviAlbum"_s, u"orviDuration"_s,
             u"orviPosition"_s, u"orviTrackID"_s, u"orviArt"_s})
        lines.append(u"    set "_s + name + u" to \"\""_s);
    // The four track fields share one try block: a failure partway keeps the fields set before it
    // and leaves the rest empty.
    lines << u"    try"_s << u"        set orviTitle to ((name of current track) as text)"_s
          << u"        set orviArtist to ((artist of current track) as text)"_s
          << u"        set orviAlbum to ((album of current track) as text)"_s
          << u"        set orviDuration to ((duration of current track) as text)"_s << u"    end try"_s;
    lines << u"    try"_s << u"        set orviPosition to ((player position) as text)"_s << u"    end try"_s;
    lines << u"    try"_s << u"        set orviTrackID to ((id of current track) as text)"_s
          << u"    end try"_s;
    // Only spotifyID asks for an artwork address; other players get an empty line, so their
    // artwork field stays empty.
    if (bundleID == spotifyID)
        lines << u"    try"_s << u"        set orviArt to ((artwork url of current track) as text)"_s
              << u"    end try"_s;
    else
        lines << QString();
    // The duration is passed as the player reports it; the caller tells the parser whether it is
    // in milliseconds.
    lines << u"    return orviState & orviSep & orviTitle & orviSep & orviArtist & orviSep & orviAlbum & "
             u"orviSep & "
             u"orviDuration & orviSep & orviPosition & orviSep & orviTrackID & orviSep & orviArt"_s
          << u"end tell"_s;
    return lines.join(u'\n');
}

std::optional<QString> command(const QString &bundleID, const QString &command)
{
    // Only the two native player ids and a listed command are accepted, so no other text is
    // spliced into the script.
    if ((bundleID != spotifyID && bundleID != musicID) || !commands.contains(command))
        return std::nullopt;
    return u"tell application id \""_s + bundleID + u"\" to "_s + command;
}

QStringList structureProblems(const QString &script)
{
    QStringList lines;
    // Blank lines are dropped and the rest trimmed, so a line number in a message counts non-blank
    // lines only.
    for (const QString &raw : script.split(u'\n')) {
        const QString line = UserText::trimmedSpacesAndTabs(raw);
        if (!line.isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty())
        return {u"vazio"_s};

    // Matches only these exact short names after "set ", so "set orviTitle to" does not match.
    static const QRegularExpression shortVariable(u"\\bset (st|t|a|b|d|p|tid|art|sep) to"_s);
    QStringList problems;
    if (!lines.first().startsWith(u"tell application id \""_s))
        problems.append(u"primeira linha não é o tell"_s);
    if (lines.last() != u"end tell"_s)
        problems.append(u"última linha não é end tell"_s);
    int tells = 0;
    int endTells = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString n = QString::number(i + 1);
        // An odd count of straight double quotes on one line is flagged.
        if (line.count(u'"') % 2 != 0)
            problems.append(u"aspas desbalanceadas na linha "_s + n);
        // U+201C and U+201D are the curly quotes this check rejects.
        if (line.contains(QChar(0x201C)) || line.contains(QChar(0x201D)))
            problems.append(u"aspas curvas na linha "_s + n);
        // The first and last lines are exempt, so only a tell in between counts as nested.
        if (i != 0 && i != lines.size() - 1 && line.startsWith(u"tell "_s))
            problems.append(u"tell aninhado na linha "_s + n);
        // This message carries no line number and is added once for each line that contains the
        // phrase.
        if (line.contains(u"ASCII character"_s))
            problems.append(u"ASCII character obsoleto"_s);
        if (shortVariable.match(line).hasMatch())
            problems.append(u"variável curta na linha "_s + n);
        if (line.startsWith(u"tell "_s))
            ++tells;
        if (line == u"end tell"_s)
            ++endTells;
    }
    // Exactly one tell and one end tell are expected; a nested tell block with its own end tell
    // gives "tell/end tell: 2/2".
    if (tells != 1 || endTells != 1)
        problems.append(u"tell/end tell: "_s + QString::number(tells) + u'/' + QString::number(endTells));
    return problems;
}

} // namespace orvi::PlayerQueryScripts
