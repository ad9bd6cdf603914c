/*
 * Builds the lines of the system Now Playing diagnostic. lines formats counters, status, the last
 * run and the verdict. Every captured stream or run text passes through captured, which trims it,
 * hides the values of track-describing keys and shortens it to one bounded line. shortPath
 * abbreviates a home-prefixed path with a tilde.
 */
#include "core/MediaSources/SystemNowPlayingReport.hpp"

#include "core/Text/UserText.hpp"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace orvi::SystemNowPlayingReport {

const QStringList redactedKeys {
    u"title"_s, u"artist"_s, u"album"_s, u"artworkData"_s, u"uniqueIdentifier"_s, u"artworkURL"_s};

namespace {
// A JSON member of `key` with a string value: closed by its quote, or, when the closing quote is
// missing, running to the end of the line.
QRegularExpression memberPattern(const QString &key)
{
    // The key is escaped so regex characters in it match literally. Whitespace is allowed around
    // the colon.
    const QString head = u"\""_s + QRegularExpression::escape(key) + u"\"\\s*:\\s*\""_s;
    // The first alternative matches a closed string, keeping escapes such as \" inside it. The
    // second matches an unclosed string that stops at a line break or the end of text, so a
    // cut-off line still has its value hidden.
    return QRegularExpression(head + u"((?:[^\"\\\\]|\\\\.)*)\""_s + u'|' + head
        + u"((?:[^\"\\\\\\r\\n]|\\\\.?)*)(?=[\\r\\n]|\\z)"_s);
}
} // namespace

QString redact(const QString &text)
{
    QString result = text;
    for (const QString &key : redactedKeys) {
        const QRegularExpression pattern = memberPattern(key);
        if (!pattern.isValid())
            continue;
        QList<QRegularExpressionMatch> matches;
        // All matches are collected first and then replaced from last to first, so one replacement
        // never shifts the offsets of earlier matches.
        for (auto it = pattern.globalMatch(result); it.hasNext();)
            matches.append(it.next());
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            // Group 1 is set only when the closed form matched; otherwise group 2 holds the value.
            // For example, "title":"Song" becomes "title":"<omitido 4 car.>", with its quotes
            // kept.
            const int group = m->capturedStart(1) >= 0 ? 1 : 2;
            const qsizetype length = m->capturedLength(group);
            result.replace(
                m->capturedStart(group), length, u"<omitido "_s + QString::number(length) + u" car.>"_s);
        }
    }
    return result;
}

QString truncate(const QString &text, qsizetype limit)
{
    QString oneLine = text;
    // Newlines become a visible marker first, so the count includes the marker's characters.
    oneLine.replace(u'\n', u" ⏎ "_s);
    const qsizetype count = UserText::characterCount(oneLine);
    if (count <= limit)
        return oneLine;
    // A negative limit keeps nothing. Ten characters with limit 4 keep 4 and append "… (+6 car.)".
    const qsizetype kept = std::max<qsizetype>(limit, 0);
    return UserText::leftCharacters(oneLine, kept) + u"… (+"_s + QString::number(count - kept) + u" car.)"_s;
}

QString captured(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"(vazio)"_s;
    // Redaction runs on the whole text before the cut, so a value is hidden even when the cut
    // would fall inside it.
    return truncate(redact(trimmed), maxCaptured);
}

QString shortPath(const QString &path, const QString &home)
{
    if (home.isEmpty() || !path.startsWith(home))
        return path;
    // The prefix must end at a path separator. With home "/home/a", "/home/ab/x" stays as it is,
    // "/home/a/x" becomes "~/x" and "/home/a" becomes "~".
    if (path.size() != home.size() && path.at(home.size()) != u'/')
        return path;
    return u'~' + path.mid(home.size());
}

QStringList lines(const Input &input)
{
    QStringList out;
    out << u"Ligado: "_s + (input.enabled ? u"sim (padrão; não pede permissão)"_s : u"não"_s)
        << u"Sistema: "_s + input.system
        << u"Adaptador: "_s + input.adapterVersion + u" em "_s + input.adapterPath
        << u"Estado do stream: "_s + input.status.label() << u"Comando do stream: "_s + input.streamCommand
        << u"Linhas recebidas: "_s + QString::number(input.streamLines) + u" (inválidas: "_s
            + QString::number(input.invalidLines) + u"); reinícios: "_s + QString::number(input.restartCount);
    if (input.lastEventAt) {
        // Whole seconds since the last event, clamped at 0 so a clock going backwards never shows
        // a negative age.
        const qint64 seconds = std::max<qint64>(0, input.lastEventAt->msecsTo(input.now) / 1000);
        out << u"Último evento: há "_s + QString::number(seconds) + u" s"_s;
    } else {
        out << u"Último evento: nenhum"_s;
    }
    if (input.electedApp)
        out << u"App eleito pelo sistema: "_s + *input.electedApp + u" ("_s
                + (input.electedIsPlaying == true ? u"tocando"_s : u"pausado"_s) + u')';
    else
        out << u"App eleito pelo sistema: nenhum"_s;
    out << u"Falhas de controle (send): "_s + QString::number(input.sendFailures)
        << u"stderr do stream (truncado): "_s + captured(input.streamStderr);
    if (const auto &run = input.lastRun) {
        out << u"Último teste, comando: "_s + run->command
            << u"Último teste, saída: "_s
                + (run->launchError ? u"não iniciou"_s : QString::number(run->exitCode))
                + (run->timedOut ? u" (estourou o tempo)"_s : QString()) + u"; "_s
                + QString::number(run->seconds, 'f', 2) + u" s"_s
            << u"Último teste, stdout (truncado, sem título/artista/capa): "_s + captured(run->stdoutText)
            << u"Último teste, stderr (truncado): "_s + captured(run->stderrText);
    } else {
        out << u"Último teste: ainda não rodou (use \"Testar Now Playing\")"_s;
    }
    // The health-check line appears only once a verdict exists.
    if (input.lastVerdict)
        out << u"Health-check (get real): "_s + input.lastVerdict->text();
    out << u"Obs.: o `test` do adaptador pode dar falso negativo; o veredito vem do `get`. Causa de falhas "
           u"no "
           u"Linux: NÃO confirmada."_s;
    return out;
}

} // namespace orvi::SystemNowPlayingReport
