/*
 * Tests the text helpers that build a Portuguese diagnostic report for the system now-playing
 * stream. redact masks quoted values of selected keys, truncate and captured shorten and flatten
 * captured output, shortPath abbreviates the home directory, and lines assembles the whole report
 * from an Input. Each data-driven slot pairs a _data table with a QFETCH/QCOMPARE body. The report
 * tests start from the single baseline built by input(), change a few fields and compare the
 * complete list of lines, so any change of wording or line order in the report must be mirrored
 * here.
 */
#include "core/MediaSources/SystemNowPlayingReport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
namespace Report = SystemNowPlayingReport;

namespace {
// A fixed instant that every Input carries as its "now", so relative ages such as "há 61 s" come
// out the same on every run.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);

// Baseline report input: enabled, stream receiving, and no last event, elected app, last run or
// verdict. Each report test overrides only the fields it checks.
Report::Input input()
{
    Report::Input in;
    in.enabled = true;
    in.system = u"Debian 12"_s;
    in.adapterPath = u"~/orvi/NowPlayingAdapter"_s;
    in.adapterVersion = u"v0.7.7"_s;
    in.status = SystemNowPlayingStatus::receiving();
    in.streamCommand = u"/usr/bin/perl ~/a.pl ~/b stream --micros --debounce=150"_s;
    in.streamLines = 12;
    in.invalidLines = 1;
    in.restartCount = 2;
    in.sendFailures = 0;
    // Whitespace-only stderr checks that captured trims before testing for emptiness, so this
    // renders as "(vazio)".
    in.streamStderr = u"  \n"_s;
    in.now = now;
    return in;
}
} // namespace

class tst_SystemNowPlayingReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redact_data();
    void redact();
    void captured_data();
    void captured();
    void truncate();
    void shortPath_data();
    void shortPath();
    void minimalReport();
    void fullReport();
    void runLines();
};

// The count in "<omitido N car.>" is the number of characters between the quotes as written,
// escapes included. For example, Ab\"c counts A, b, backslash, quote and c, which gives 5. Only
// string values of the keys in "every key" plus artworkURL are masked, key names match
// case-sensitively, and spaces around the colon are allowed.
void tst_SystemNowPlayingReport::redact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    QTest::newRow("title") << uR"({"title": "Abc", "playing": true})"_s
                           << uR"({"title": "<omitido 3 car.>", "playing": true})"_s;
    QTest::newRow("escaped quote") << uR"({"title":"Ab\"c"})"_s << uR"({"title":"<omitido 5 car.>"})"_s;
    // Non-string values (null, numbers) and keys outside the masked set pass through untouched.
    QTest::newRow("null and subtitle stay") << uR"({"artworkData": null, "subtitle": "x", "album" : 3})"_s
                                            << uR"({"artworkData": null, "subtitle": "x", "album" : 3})"_s;
    QTest::newRow("two members") << uR"({"artist":"A"} {"artist" :  "Bb"})"_s
                                 << uR"({"artist":"<omitido 1 car.>"} {"artist" :  "<omitido 2 car.>"})"_s;
    QTest::newRow("every key")
        << uR"("title":"t","artist":"ar","album":"alb","artworkData":"QUJD","uniqueIdentifier":"12345")"_s
        << uR"("title":"<omitido 1 car.>","artist":"<omitido 2 car.>","album":"<omitido 3 car.>","artworkData":"<omitido 4 car.>","uniqueIdentifier":"<omitido 5 car.>")"_s;
    // The whole value is counted, query part included: 8 for the scheme and slashes, 9 for the
    // host, 7 for "/image/", 2 for "ab" and 4 for "?t=1", which gives 30.
    QTest::newRow("cover address with its query") << uR"({"artworkURL":"https://i.scdn.co/image/ab?t=1"})"_s
                                                  << uR"({"artworkURL":"<omitido 30 car.>"})"_s;
    QTest::newRow("case as written") << uR"({"Title": "x"})"_s << uR"({"Title": "x"})"_s;
    // With no closing quote, the mask runs to the end of the text and no quote is added. "Segredo
    // da ca" is 13 characters.
    QTest::newRow("unclosed quote to end of text")
        << uR"(erro: {"title": "Segredo da ca)"_s << uR"(erro: {"title": "<omitido 13 car.>)"_s;
    // With no later quote, an unclosed value stops at the newline ("Segredo" gives 7), and the
    // following line is kept as is.
    QTest::newRow("unclosed quote to end of line")
        << u"{\"title\": \"Segredo\nlinha 2"_s << u"{\"title\": \"<omitido 7 car.>\nlinha 2"_s;
    // A later quote does close the value across the newline: "Segredo" (7) plus the newline (1)
    // plus "linha 2 " (8) gives 16. The text after that quote is left alone.
    QTest::newRow("a later quote closes across lines")
        << u"{\"title\": \"Segredo\nlinha 2 \"x\""_s << u"{\"title\": \"<omitido 16 car.>\"x\""_s;
    QTest::newRow("unclosed with trailing backslash")
        << uR"({"album": "abc\)"_s << uR"({"album": "<omitido 4 car.>)"_s;
    QTest::newRow("empty value") << uR"({"title": ""})"_s << uR"({"title": "<omitido 0 car.>"})"_s;
}

void tst_SystemNowPlayingReport::redact()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(Report::redact(text), masked);
}

// captured trims, redacts, joins lines with " ⏎ " and keeps at most 600 characters. Anything cut
// is reported as "… (+N car.)" with N the count left over, and empty or blank input becomes
// "(vazio)".
void tst_SystemNowPlayingReport::captured_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << QString() << u"(vazio)"_s;
    QTest::newRow("white space") << u" \n\t "_s << u"(vazio)"_s;
    QTest::newRow("two lines") << u"a\nb"_s << u"a ⏎ b"_s;
    // Redaction and trimming both apply in a single call.
    QTest::newRow("masked and trimmed")
        << u"\n {\"title\": \"Abc\"}\n"_s << u"{\"title\": \"<omitido 3 car.>\"}"_s;
    QTest::newRow("600 stays") << QString(600, u'x') << QString(600, u'x');
    QTest::newRow("601 cut") << QString(601, u'x') << QString(600, u'x') + u"… (+1 car.)"_s;
    // The limit counts grapheme clusters: e plus a combining acute is one, so 599 x's plus é reach
    // 600 and "ab" is reported as +2.
    QTest::newRow("graphemes count once")
        << QString(599, u'x') + u"e\u0301ab"_s << QString(599, u'x') + u"e\u0301… (+2 car.)"_s;
}

void tst_SystemNowPlayingReport::captured()
{
    QFETCH(QString, text);
    QFETCH(QString, out);
    QCOMPARE(Report::captured(text), out);
}

// The cut is measured on the text after newline replacement. "a\nb" becomes "a ⏎ b", the first 3
// characters are "a ⏎", and the remaining " b" gives +2. A limit of 0 cuts everything. In "\r\n"
// only the \n is replaced and the \r is kept.
void tst_SystemNowPlayingReport::truncate()
{
    QCOMPARE(Report::truncate(u"abc"_s, 0), u"… (+3 car.)"_s);
    QCOMPARE(Report::truncate(u"a\r\nb"_s, 10), u"a\r ⏎ b"_s);
    QCOMPARE(Report::truncate(u"a\nb"_s, 3), u"a ⏎… (+2 car.)"_s);
}

// The home prefix becomes "~" only at a path-component boundary, so "/home/anabela" is not
// shortened by "/home/ana". An empty home leaves the path unchanged.
void tst_SystemNowPlayingReport::shortPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("out");
    QTest::newRow("inside") << u"/home/ana/orvi/a.pl"_s << u"/home/ana"_s << u"~/orvi/a.pl"_s;
    QTest::newRow("home itself") << u"/home/ana"_s << u"/home/ana"_s << u"~"_s;
    QTest::newRow("empty home") << u"/home/ana/x"_s << QString() << u"/home/ana/x"_s;
    QTest::newRow("sibling with same prefix")
        << u"/home/anabela/x"_s << u"/home/ana"_s << u"/home/anabela/x"_s;
    QTest::newRow("elsewhere") << u"/opt/orvi"_s << u"/home/ana"_s << u"/opt/orvi"_s;
}

void tst_SystemNowPlayingReport::shortPath()
{
    QFETCH(QString, path);
    QFETCH(QString, home);
    QFETCH(QString, out);
    QCOMPARE(Report::shortPath(path, home), out);
}

// The baseline gives 12 lines: absent event and app print "nenhum", no last run prints the "ainda
// não rodou" line, and the closing "Obs." line is always present.
void tst_SystemNowPlayingReport::minimalReport()
{
    QCOMPARE(Report::lines(input()),
        (QStringList {
            u"Ligado: sim (padrão; não pede permissão)"_s,
            u"Sistema: Debian 12"_s,
            u"Adaptador: v0.7.7 em ~/orvi/NowPlayingAdapter"_s,
            u"Estado do stream: ativo (recebendo dados)"_s,
            u"Comando do stream: /usr/bin/perl ~/a.pl ~/b stream --micros --debounce=150"_s,
            u"Linhas recebidas: 12 (inválidas: 1); reinícios: 2"_s,
            u"Último evento: nenhum"_s,
            u"App eleito pelo sistema: nenhum"_s,
            u"Falhas de controle (send): 0"_s,
            u"stderr do stream (truncado): (vazio)"_s,
            u"Último teste: ainda não rodou (use \"Testar Now Playing\")"_s,
            u"Obs.: o `test` do adaptador pode dar falso negativo; o veredito vem do `get`. Causa de falhas "
            u"no Linux: "
            u"NÃO confirmada."_s,
        }));
}

// Every optional section filled. Disabling drops the "(padrão; …)" suffix. An event 61.9 s old
// prints "há 61 s", so seconds are truncated. The run's single "Último teste" line becomes four
// lines plus a health-check line, 16 in all.
void tst_SystemNowPlayingReport::fullReport()
{
    Report::Input in = input();
    in.enabled = false;
    in.status = SystemNowPlayingStatus::gaveUp(1);
    in.lastEventAt = now.addMSecs(-61'900);
    in.electedApp = u"org.videolan.vlc"_s;
    in.electedIsPlaying = true;
    in.sendFailures = 3;
    in.streamStderr = u"bad line {\"title\": \"Segredo\"}\nsecond"_s;
    // Positional run: command, exit status 15, the flag printed as "estourou o tempo", empty
    // slots, redacted stdout, empty stderr, duration 8 printed as "8.00 s", and the time.
    in.lastRun = SystemNowPlayingRun {u"/usr/bin/perl ~/a.pl ~/b get --micros --no-artwork"_s, 15, true, {},
        uR"({"title": "Abc", "bundleIdentifier": "x"})"_s, QString(), 8, now};
    in.lastVerdict = SystemNowPlayingVerdict::timedOut();
    QCOMPARE(Report::lines(in),
        (QStringList {
            u"Ligado: não"_s,
            u"Sistema: Debian 12"_s,
            u"Adaptador: v0.7.7 em ~/orvi/NowPlayingAdapter"_s,
            u"Estado do stream: parou (saída 1); use \"Testar Now Playing\" ou religue"_s,
            u"Comando do stream: /usr/bin/perl ~/a.pl ~/b stream --micros --debounce=150"_s,
            u"Linhas recebidas: 12 (inválidas: 1); reinícios: 2"_s,
            u"Último evento: há 61 s"_s,
            u"App eleito pelo sistema: org.videolan.vlc (tocando)"_s,
            u"Falhas de controle (send): 3"_s,
            u"stderr do stream (truncado): bad line {\"title\": \"<omitido 7 car.>\"} ⏎ second"_s,
            u"Último teste, comando: /usr/bin/perl ~/a.pl ~/b get --micros --no-artwork"_s,
            u"Último teste, saída: 15 (estourou o tempo); 8.00 s"_s,
            u"Último teste, stdout (truncado, sem título/artista/capa): {\"title\": \"<omitido 3 car.>\", "
            u"\"bundleIdentifier\": \"x\"}"_s,
            u"Último teste, stderr (truncado): (vazio)"_s,
            u"Health-check (get real): o adaptador não respondeu a tempo"_s,
            u"Obs.: o `test` do adaptador pode dar falso negativo; o veredito vem do `get`. Causa de falhas "
            u"no Linux: "
            u"NÃO confirmada."_s,
        }));
}

// 12 baseline lines, minus the "ainda não rodou" line, plus four run lines gives 15, with no
// health-check line because no verdict is set. An event 30 s in the future prints "há 0 s", so
// ages are clamped at zero. The playing flag left false prints "(pausado)".
void tst_SystemNowPlayingReport::runLines()
{
    Report::Input in = input();
    in.lastEventAt = now.addSecs(30);
    in.electedApp = u"a"_s;
    // Exit status -1 prints "não iniciou", and 0.004 s rounds to "0.00 s" at two decimals.
    in.lastRun = SystemNowPlayingRun {u"cmd"_s, -1, false, u"No such file"_s, {}, {}, 0.004, now};
    const QStringList lines = Report::lines(in);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[6], u"Último evento: há 0 s"_s);
    QCOMPARE(lines[7], u"App eleito pelo sistema: a (pausado)"_s);
    // Index 11 is the second run line: indices 0 to 9 are the baseline lines through stderr, and
    // index 10 is the run command.
    QCOMPARE(lines[11], u"Último teste, saída: não iniciou; 0.00 s"_s);
}

QTEST_GUILESS_MAIN(tst_SystemNowPlayingReport)
#include "tst_SystemNowPlayingReport.moc"
