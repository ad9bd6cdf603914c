// Picking the lyrics record for a playing track: a search answer of 20 records scored against
// player titles with accents, remaster and live suffixes and featured artists, hits and misses
// alike; and parsing a 200-line LRC text. Prints microseconds per search answer and per parse;
// run by scripts/bench, never by ctest.

#include "core/LRC/LRCParser.hpp"
#include "core/Lyrics/LRCLIBMatcher.hpp"
#include "core/Lyrics/TitleNormalizer.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

struct Played {
    QString title;
    QString artist;
    double duration;
};

// As players report them.
const QList<Played> played {
    {u"Águas de Março (Remasterizado 2011)"_s, u"Elis Regina & Tom Jobim"_s, 212.4},
    {u"Garota de Ipanema - Ao Vivo"_s, u"João Gilberto"_s, 320.0},
    {u"Construção - Remastered 2006"_s, u"Chico Buarque"_s, 384.2},
    {u"Sozinho (feat. Caetano Veloso)"_s, u"Peninha, Caetano Veloso"_s, 201.7},
    {u"Don't Stop Me Now - Remastered 2011"_s, u"Queen"_s, 209.9},
    {u"Beyoncé – Halo [Deluxe Edition]"_s, u"Beyoncé"_s, 261.3},
    {u"Mas Que Nada (Versão Acústica)"_s, u"Jorge Ben Jor × Sérgio Mendes"_s, 158.0},
    {u"Asa Branca"_s, u"Luiz Gonzaga"_s, 170.5}, {u"Tempo Perdido (2003)"_s, u"Legião Urbana"_s, 302.0},
    {u"Faixa Inexistente Número 9"_s, u"Banda Nenhuma"_s, 199.0}, // a miss
};

LRCLIBTrack record(qint64 id, const QString &title, const QString &artist, double duration, bool synced)
{
    LRCLIBTrack t;
    t.id = id;
    t.trackName = title;
    t.artistName = artist;
    t.albumName = u"Coletânea"_s;
    t.duration = duration;
    if (synced)
        t.syncedLyrics = u"[00:01.00]lá lá lá\n[00:05.00]fim"_s;
    else
        t.plainLyrics = u"lá lá lá"_s;
    return t;
}

// What a search answers for a played track: near names, covers, live takes and the right record
// somewhere in the middle (none for the miss).
QList<LRCLIBTrack> answerFor(const Played &p, int index)
{
    QList<LRCLIBTrack> tracks;
    const QString clean = TitleNormalizer::cleanTitle(p.title);
    for (int i = 0; i < 20; ++i) {
        const bool right = index != 9 && i == 11;
        const QString title = right ? clean
            : i % 3 == 0            ? clean + u" (Ao Vivo)"_s
            : i % 3 == 1            ? u"Cover de "_s + clean
                                    : clean + u" - Karaokê"_s;
        const QString artist = right ? TitleNormalizer::primaryArtist(p.artist) : u"Artista %1"_s.arg(i);
        tracks.append(record(index * 100 + i, title, artist, p.duration + (i % 7) - 3, i % 2 == 0 || right));
    }
    return tracks;
}

QString lrc(int lines)
{
    QString text = u"[ar:Elis Regina]\n[ti:Águas de Março]\n[offset:+250]\n"_s;
    for (int i = 0; i < lines; ++i) {
        const int cs = i * 137;
        text += u"[%1:%2.%3]<%1:%2.%3>É pau, é pedra, <%1:%2.50>é o fim do caminho %4\r\n"_s
                    .arg(cs / 6000, 2, 10, QChar(u'0'))
                    .arg((cs / 100) % 60, 2, 10, QChar(u'0'))
                    .arg(cs % 100, 2, 10, QChar(u'0'))
                    .arg(i);
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QList<QList<LRCLIBTrack>> answers;
    for (qsizetype i = 0; i < played.size(); ++i)
        answers.append(answerFor(played[i], int(i)));

    int hits = 0;
    constexpr int rounds = 200;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r)
        for (qsizetype i = 0; i < played.size(); ++i) {
            const TrackQuery q {played[i].title, played[i].artist, std::nullopt, played[i].duration};
            if (LRCLIBMatcher::best(answers[i], q))
                ++hits;
        }
    const double matchMicros = double(timer.nsecsElapsed()) / 1000.0 / (rounds * played.size());
    out << "lyrics matcher: " << QString::number(matchMicros, 'f', 1) << " µs per 20-record answer ("
        << hits / rounds << " of " << played.size() << " tracks matched)\n";

    const QString text = lrc(200);
    qsizetype lines = 0;
    constexpr int parses = 200;
    timer.restart();
    for (int r = 0; r < parses; ++r)
        lines += LRCParser::parse(text).lines.size();
    const double parseMicros = double(timer.nsecsElapsed()) / 1000.0 / parses;
    out << "LRC parser: " << QString::number(parseMicros, 'f', 1) << " µs per 200-line text ("
        << lines / parses << " lines)\n";
    return 0;
}
