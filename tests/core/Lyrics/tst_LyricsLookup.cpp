/*
 * Tests the lyrics lookup pipeline, which works as a chain of pure functions. LyricsLookupPlanner
 * turns a TrackQuery into an ordered list of LyricsAttempt requests, each with its own label. Each
 * request the client makes is recorded as a LookupStep. A LyricsClientError is then classified
 * into a LyricsFailure, and an LRCLIBTrack is mapped to a LyricsResult. Finally,
 * LyricsDiagnostics::describe folds the switch state, a status word and an optional
 * LyricsLookupResult into one log line. Every case is checked by exact value or exact Portuguese
 * text, so any change to wording breaks these tests.
 */
#include "core/Lyrics/LyricsLookup.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_LyricsLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void planOfACleanTrack();
    void planOfADecoratedTrack();
    void labels_data();
    void labels();
    void stepText_data();
    void stepText();
    void classify_data();
    void classify();
    void failureTexts_data();
    void failureTexts();
    void map_data();
    void map();
    void diagnostics_data();
    void diagnostics();
};

void tst_LyricsLookup::planOfACleanTrack()
{
    // Normalization strips nothing from this title or artist, so the plan stays at the three
    // attempts on the original query, none flagged as normalized.
    const TrackQuery q {u"Song"_s, u"A"_s, u"Alb"_s, 215.0};
    using K = LyricsAttempt::Kind;
    QCOMPARE(LyricsLookupPlanner::plan(q),
        (QList<LyricsAttempt> {{K::get, q, false}, {K::search, q, false}, {K::searchText, q, false}}));
}

void tst_LyricsLookup::planOfADecoratedTrack()
{
    const TrackQuery q {u"Song (Remastered 2011)"_s, u"A & B"_s, u"Alb"_s, 215.0};
    // This is what normalization is expected to make of q: the bracketed remaster tag and the
    // second artist go, the album is dropped and the 215 s duration is kept.
    const TrackQuery n {u"Song"_s, u"A"_s, std::nullopt, 215.0};
    using K = LyricsAttempt::Kind;
    const QList<LyricsAttempt> plan = LyricsLookupPlanner::plan(q);
    // The original query gets only get and search, then the normalized query gets all three kinds
    // with the third field true; no searchText attempt is made on the decorated title.
    QCOMPARE(plan,
        (QList<LyricsAttempt> {{K::get, q, false}, {K::search, q, false}, {K::get, n, true},
            {K::search, n, true}, {K::searchText, n, true}}));
    // Normalized attempts add "título normalizado" to the label. The get label has no álbum
    // because n carries no album.
    QCOMPARE(plan[2].label(), u"/api/get [título, artista, duração=215s, título normalizado]"_s);
    QCOMPARE(plan[3].label(), u"/api/search [track_name, artist_name, título normalizado]"_s);
    QCOMPARE(plan[4].label(), u"/api/search [q, título normalizado]"_s);
}

void tst_LyricsLookup::labels_data()
{
    QTest::addColumn<LyricsAttempt>("attempt");
    QTest::addColumn<QString>("label");
    using K = LyricsAttempt::Kind;
    // The duration is shown as whole seconds, as in 214.5 in a later row also printing 215.
    QTest::newRow("get with album and duration") << LyricsAttempt {K::get, {u"a"_s, u"b"_s, u"c"_s, 215.0},
        false} << u"/api/get [título, artista, álbum, duração=215s]"_s;
    // Both 0.5 s here and 3601 s below leave the duration out of the label.
    QTest::newRow("0.5 s, no album") << LyricsAttempt {K::get, {u"a"_s, u"b"_s, std::nullopt, 0.5}, false}
                                     << u"/api/get [título, artista]"_s;
    // Only an empty album is omitted; a single space still counts as an album.
    QTest::newRow("blank album counts") << LyricsAttempt {K::get, {u"a"_s, u"b"_s, u" "_s, 214.5}, false}
                                        << u"/api/get [título, artista, álbum, duração=215s]"_s;
    QTest::newRow("empty album does not")
        << LyricsAttempt {K::get, {u"a"_s, u"b"_s, u""_s, 3601.0}, false} << u"/api/get [título, artista]"_s;
    // Search labels list only their query parameters, whatever album and duration the query holds.
    QTest::newRow("search") << LyricsAttempt {K::search, {u"a"_s, u"b"_s, u"c"_s, 1.0}, false}
                            << u"/api/search [track_name, artist_name]"_s;
    QTest::newRow("text") << LyricsAttempt {K::searchText, {u"a"_s, u"b"_s, u"c"_s, 1.0}, false}
                          << u"/api/search [q]"_s;
}

void tst_LyricsLookup::labels()
{
    QFETCH(LyricsAttempt, attempt);
    QFETCH(QString, label);
    QCOMPARE(attempt.label(), label);
}

void tst_LyricsLookup::stepText_data()
{
    QTest::addColumn<LookupStep>("step");
    QTest::addColumn<QString>("text");
    const QString get = u"/api/get [título, artista]"_s;
    // The text is the label, then " → HTTP status", then the result count with a plural after 1,
    // then the note, joined by ", ".
    QTest::newRow("used") << LookupStep {get, 200, 1, u"usado"_s}
                          << (get + u" → HTTP 200, 1 resultado, usado"_s);
    QTest::newRow("two results") << LookupStep {get, 200, 2, u"usado"_s}
                                 << (get + u" → HTTP 200, 2 resultados, usado"_s);
    // Missing parts are skipped together with their separators; with nothing but the label the
    // text is the label alone.
    QTest::newRow("404") << LookupStep {get, 404, std::nullopt, std::nullopt} << (get + u" → HTTP 404"_s);
    QTest::newRow("label alone") << LookupStep {get, std::nullopt, std::nullopt, std::nullopt} << get;
    // The note is appended as given, even when it repeats the status already shown.
    QTest::newRow("status and note") << LookupStep {u"/api/search [q]"_s, 404, std::nullopt,
        u"erro: erro do servidor (HTTP 404)"_s}
                                     << u"/api/search [q] → HTTP 404, erro: erro do servidor (HTTP 404)"_s;
}

void tst_LyricsLookup::stepText()
{
    QFETCH(LookupStep, step);
    QFETCH(QString, text);
    QCOMPARE(step.text(), text);
}

void tst_LyricsLookup::classify_data()
{
    QTest::addColumn<LyricsClientError>("error");
    QTest::addColumn<LyricsFailure>("failure");
    // Both 429 and the 503 busy case get their own error factories, but only 429 maps to
    // rateLimited; 503 and any other bad status map to serverError carrying the code.
    QTest::newRow("429") << LyricsClientError(LRCLIBError::rateLimited(30.0)) << LyricsFailure::rateLimited();
    QTest::newRow("503") << LyricsClientError(LRCLIBError::serverBusy(std::nullopt))
                         << LyricsFailure::serverError(503);
    QTest::newRow("418") << LyricsClientError(LRCLIBError::badStatus(418, u"x"_s))
                         << LyricsFailure::serverError(418);
    QTest::newRow("decoding") << LyricsClientError(LRCLIBError::decoding(u"x"_s))
                              << LyricsFailure::decoding();
    QTest::newRow("invalid") << LyricsClientError(LRCLIBError::invalidResponse())
                             << LyricsFailure::other(u"resposta inválida"_s);
    // Network errors are told apart by code. The timed-out code maps to timeout, and both the
    // offline and host-not-found codes map to offline.
    QTest::newRow("timed out") << LyricsClientError(URLError {-1001}) << LyricsFailure::timeout();
    QTest::newRow("offline") << LyricsClientError(URLError {-1009}) << LyricsFailure::offline();
    QTest::newRow("host not found") << LyricsClientError(URLError {-1003}) << LyricsFailure::offline();
    // Any other network code falls back to other, with the numeric code embedded in the text.
    QTest::newRow("tls") << LyricsClientError(URLError {-1200})
                         << LyricsFailure::other(u"erro de rede (-1200)"_s);
    // A load error from the loader itself, with no HTTP or network detail, becomes the generic
    // "erro inesperado".
    QTest::newRow("loader's own") << LyricsClientError(UnexpectedLoadError {})
                                  << LyricsFailure::other(u"erro inesperado"_s);
}

void tst_LyricsLookup::classify()
{
    QFETCH(LyricsClientError, error);
    QFETCH(LyricsFailure, failure);
    QCOMPARE(LyricsFailure::classify(error), failure);
}

void tst_LyricsLookup::failureTexts_data()
{
    QTest::addColumn<LyricsFailure>("failure");
    QTest::addColumn<QString>("diagnostic");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("serverSide");
    // serverSide is true for 5xx, timeout and 429, and only those user messages promise a retry; a
    // 418 is an error from the server but not server-side.
    QTest::newRow("502")
        << LyricsFailure::serverError(502) << u"erro do servidor (HTTP 502)"_s
        << u"Letras indisponíveis agora (o lrclib.net está fora do ar). Vou tentar de novo."_s << true;
    QTest::newRow("418") << LyricsFailure::serverError(418) << u"erro do servidor (HTTP 418)"_s
                         << u"O lrclib.net respondeu com um erro (HTTP 418)."_s << false;
    // other() uses its text as the diagnostic unchanged and wraps it in parentheses in the user
    // message.
    QTest::newRow("cancelled") << LyricsFailure::other(u"cancelada"_s) << u"cancelada"_s
                               << u"Não consegui buscar a letra (cancelada)."_s << false;
    QTest::newRow("offline") << LyricsFailure::offline() << u"sem conexão"_s
                             << u"Sem conexão com a internet."_s << false;
    QTest::newRow("timeout") << LyricsFailure::timeout() << u"timeout"_s
                             << u"O lrclib.net demorou demais para responder. Vou tentar de novo."_s << true;
    QTest::newRow("429")
        << LyricsFailure::rateLimited() << u"limite de requisições (429)"_s
        << u"O lrclib.net pediu para esperar um pouco (muitas consultas). Vou tentar de novo."_s << true;
    QTest::newRow("decoding") << LyricsFailure::decoding() << u"resposta ilegível"_s
                              << u"Resposta do lrclib.net em formato inesperado."_s << false;
}

void tst_LyricsLookup::failureTexts()
{
    QFETCH(LyricsFailure, failure);
    QFETCH(QString, diagnostic);
    QFETCH(QString, user);
    QFETCH(bool, serverSide);
    QCOMPARE(failure.diagnosticText(), diagnostic);
    QCOMPARE(failure.userMessage(), user);
    QCOMPARE(failure.isServerSide(), serverSide);
}

void tst_LyricsLookup::map_data()
{
    QTest::addColumn<std::optional<LRCLIBTrack>>("track");
    QTest::addColumn<LyricsResult>("result");
    const auto rec
        = [](std::optional<QString> synced, std::optional<QString> plain, std::optional<bool> instr) {
              LRCLIBTrack t;
              t.syncedLyrics = std::move(synced);
              t.plainLyrics = std::move(plain);
              t.instrumental = instr;
              return std::optional(t);
          };
    // An absent track is notFound, not an error.
    QTest::newRow("none") << std::optional<LRCLIBTrack>() << LyricsResult::notFound();
    // With both texts present, timed synced lyrics win and are parsed by LRCParser.
    QTest::newRow("synced preferred") << rec(u"[00:01.00]Oi"_s, u"Oi"_s, std::nullopt)
                                      << LyricsResult::synced(LRCParser::parse(u"[00:01.00]Oi"_s));
    // Synced text without timestamps falls back to the plain text, which is kept untrimmed.
    QTest::newRow("untimed synced: plain")
        << rec(u"Oi"_s, u"Olá\n"_s, std::nullopt) << LyricsResult::plain(u"Olá\n"_s);
    // Whitespace-only texts count as missing, so the instrumental flag decides the result.
    QTest::newRow("blank and instrumental") << rec(u" "_s, u"\n"_s, true) << LyricsResult::instrumental();
    // Blank lyrics with instrumental false give notFound.
    QTest::newRow("blank") << rec(u" "_s, std::nullopt, false) << LyricsResult::notFound();
}

void tst_LyricsLookup::map()
{
    QFETCH(std::optional<LRCLIBTrack>, track);
    QFETCH(LyricsResult, result);
    QCOMPARE(LyricsResult::map(track), result);
}

void tst_LyricsLookup::diagnostics_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<std::optional<LyricsLookupResult>>("lookup");
    QTest::addColumn<QString>("line");
    const LookupStep step {u"/api/get [título, artista]"_s, 404, std::nullopt, std::nullopt};
    // When lookups are switched off, the line ignores the lookup and the status word.
    QTest::newRow("off") << false << std::optional<LyricsLookupResult>()
                         << u"letras: desligadas (nenhuma consulta ao lrclib.net)"_s;
    QTest::newRow("never looked") << true << std::optional<LyricsLookupResult>()
                                  << u"letras: ligadas; estado: carregando; nenhuma busca feita ainda"_s;
    // The fourth field set gives the memory cache note in place of any steps.
    QTest::newRow("memory") << true
                            << std::optional(LyricsLookupResult {
                                   LyricsResult::notFound(), std::nullopt, {}, true, false})
                            << u"letras: ligadas; estado: carregando; (resposta do cache em memória)"_s;
    // With both cache flags set, the disk note is printed.
    QTest::newRow("disk wins over memory")
        << true << std::optional(LyricsLookupResult {LyricsResult::notFound(), std::nullopt, {}, true, true})
        << u"letras: ligadas; estado: carregando; (resposta do cache em disco)"_s;
    // The failure's diagnostic text comes first, then each step's text joined by " | ", in order
    // and with duplicates kept.
    QTest::newRow("failure with steps") << true
                                        << std::optional(LyricsLookupResult {std::nullopt,
                                               LyricsFailure::timeout(), {step, step}, false, false})
                                        << u"letras: ligadas; estado: carregando; falha: timeout; busca: "
                                           u"/api/get [título, artista] → HTTP 404 | "
                                           u"/api/get [título, artista] → HTTP 404"_s;
    // A network result with an empty step list says so explicitly rather than printing an empty
    // "busca:".
    QTest::newRow("network, no steps")
        << true
        << std::optional(LyricsLookupResult {LyricsResult::notFound(), std::nullopt, {}, false, false})
        << u"letras: ligadas; estado: carregando; sem passos registrados"_s;
}

void tst_LyricsLookup::diagnostics()
{
    QFETCH(bool, enabled);
    QFETCH(std::optional<LyricsLookupResult>, lookup);
    QFETCH(QString, line);
    // The status word is passed through verbatim after "estado:".
    QCOMPARE(LyricsDiagnostics::describe(enabled, u"carregando"_s, lookup), line);
}

QTEST_GUILESS_MAIN(tst_LyricsLookup)
#include "tst_LyricsLookup.moc"
