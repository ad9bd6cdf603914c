/*
 * Tests the parsing and text steps of the artwork lookup chain without any network access. It
 * checks turning a Spotify track reference into a bare id, building and reading the oEmbed
 * request, building iTunes Search terms and URLs, and choosing the best album from a reply. It
 * also checks the Portuguese diagnostic lines that record each attempt. Parsers return an
 * ArtworkParseOutcome, which tells a usable URL from a refused host, a missing field or an
 * unreadable body. Rows feed literal inputs and compare whole outcomes or strings.
 */
#include "core/Artwork/ArtworkChainText.hpp"
#include "core/Artwork/ITunesSearch.hpp"
#include "core/Artwork/SpotifyOEmbed.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using OptS = std::optional<QString>;
using Attempts = QList<ArtworkAttempt>;
using Outcome = ArtworkParseOutcome;

// Builds a minimal iTunes Search body with one result per triple: collectionName, artistName,
// artworkUrl100. The strings are pasted in unescaped, so callers pass JSON-safe text. resultCount
// stays 1 even for two albums, and those rows still expect both albums to be weighed, so parsing
// follows the results array and not the count.
QByteArray albumsJSON(const QList<std::array<const char *, 3>> &albums)
{
    QByteArray out = R"({"resultCount":1,"results":[)";
    for (qsizetype i = 0; i < albums.size(); ++i) {
        out += (i ? "," : "") + QByteArray(R"({"collectionName":")") + albums[i][0] + R"(","artistName":")"
            + albums[i][1] + R"(","artworkUrl100":")" + albums[i][2] + R"("})";
    }
    return out + "]}";
}
} // namespace

class tst_ArtworkLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data();
    void normalize();
    void requestURL();
    void parseThumbnail_data();
    void parseThumbnail();
    void terms_data();
    void terms();
    void searchURL_data();
    void searchURL();
    void parseAlbums();
    void parseBest_data();
    void parseBest();
    void chainLines_data();
    void chainLines();
    void describe();
};

void tst_ArtworkLookups::normalize_data()
{
    QTest::addColumn<OptS>("raw");
    QTest::addColumn<OptS>("id");
    QTest::newRow("none") << OptS() << OptS();
    // A bare id is accepted only at 10 to 32 characters: 9 and 33 fail, 10 and 32 pass.
    QTest::newRow("bare 22") << OptS(u"4uLU6hMCjMI75M1A2tKUQC"_s) << OptS(u"4uLU6hMCjMI75M1A2tKUQC"_s);
    QTest::newRow("bare 10") << OptS(u"abcdefghij"_s) << OptS(u"abcdefghij"_s);
    QTest::newRow("bare 9") << OptS(u"abcdefghi"_s) << OptS();
    QTest::newRow("bare 32") << OptS(QString(32, u'a')) << OptS(QString(32, u'a'));
    QTest::newRow("bare 33") << OptS(QString(33, u'a')) << OptS();
    // Only ASCII letters and digits are allowed, so an underscore, a hyphen or an accented letter
    // makes the id fail.
    QTest::newRow("underscore") << OptS(u"abcde_ghijk"_s) << OptS();
    QTest::newRow("hyphen") << OptS(u"abcde-ghijk"_s) << OptS();
    QTest::newRow("accent") << OptS(u"abcdéfghijk"_s) << OptS();
    // A spotify:track: URI is trimmed and its prefix matched in any case, but the id keeps its
    // capitals.
    QTest::newRow("uri") << OptS(u" spotify:track:4uLU6hMCjMI75M1A2tKUQC "_s)
                         << OptS(u"4uLU6hMCjMI75M1A2tKUQC"_s);
    QTest::newRow("uri capitals") << OptS(u"SPOTIFY:TRACK:4ULU6HMCJMI75M1A2TKUQC"_s)
                                  << OptS(u"4ULU6HMCJMI75M1A2TKUQC"_s);
    // An empty segment or another type such as album is refused.
    QTest::newRow("uri empty piece") << OptS(u"spotify::track:4uLU6hMCjMI75M1A2tKUQC"_s) << OptS();
    QTest::newRow("uri album") << OptS(u"spotify:album:4uLU6hMCjMI75M1A2tKUQC"_s) << OptS();
    // A link must be on open.spotify.com with a lowercase track segment, optionally after a locale
    // segment; the query string is dropped.
    QTest::newRow("link") << OptS(u"https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC?si=x"_s)
                          << OptS(u"4uLU6hMCjMI75M1A2tKUQC"_s);
    QTest::newRow("link with locale")
        << OptS(u"https://open.spotify.com/intl-pt/track/4uLU6hMCjMI75M1A2tKUQC"_s)
        << OptS(u"4uLU6hMCjMI75M1A2tKUQC"_s);
    QTest::newRow("link other host") << OptS(u"https://example.com/track/4uLU6hMCjMI75M1A2tKUQC"_s) << OptS();
    QTest::newRow("link capital Track")
        << OptS(u"https://open.spotify.com/Track/4uLU6hMCjMI75M1A2tKUQC"_s) << OptS();
    QTest::newRow("link without id") << OptS(u"https://open.spotify.com/track/"_s) << OptS();
    // The whole input is 204 characters (14 for the prefix plus 190), and the 190-character id
    // alone is also over 32.
    QTest::newRow("over 200") << OptS(u"spotify:track:"_s + QString(190, u'a')) << OptS();
}

void tst_ArtworkLookups::normalize()
{
    QFETCH(OptS, raw);
    QFETCH(OptS, id);
    QCOMPARE(SpotifyTrackID::normalize(raw), id);
}

void tst_ArtworkLookups::requestURL()
{
    // The id is sent as a spotify:track: URI in the url query item, and the fully encoded form
    // keeps its colons. An id containing a space yields no URL at all.
    QCOMPARE(SpotifyOEmbed::requestURL(u"4uLU6hMCjMI75M1A2tKUQC"_s)->toString(QUrl::FullyEncoded),
        u"https://open.spotify.com/oembed?url=spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s);
    QCOMPARE(SpotifyOEmbed::requestURL(u"bad id"_s), std::nullopt);
}

void tst_ArtworkLookups::parseThumbnail_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    // thumbnail_url must be text that parses as a URL on an allowed host.
    QTest::newRow("found") << QByteArray(R"({"thumbnail_url":"https://i.scdn.co/image/ab67"})")
                           << Outcome::found(QUrl(u"https://i.scdn.co/image/ab67"_s));
    // A foreign host is blocked and named as written, capitals kept; text that is no URL at all is
    // blocked with "?" as the host.
    QTest::newRow("foreign host") << QByteArray(R"({"thumbnail_url":"https://Evil.example/x.jpg"})")
                                  << Outcome::blocked(u"Evil.example"_s);
    QTest::newRow("no url") << QByteArray(R"({"thumbnail_url":"not a url at all %%"})")
                            << Outcome::blocked(u"?"_s);
    // A number, blank text or an absent key counts as missing, not malformed.
    QTest::newRow("number") << QByteArray(R"({"thumbnail_url":12})") << Outcome::missing();
    QTest::newRow("blank") << QByteArray(R"({"thumbnail_url":"  "})") << Outcome::missing();
    QTest::newRow("absent") << QByteArray(R"({"title":"x"})") << Outcome::missing();
    // Any body that is not a JSON object is malformed, even an array holding a valid entry, as are
    // HTML and an empty body.
    QTest::newRow("array") << QByteArray(R"([{"thumbnail_url":"https://i.scdn.co/x"}])")
                           << Outcome::malformed();
    QTest::newRow("html") << QByteArray("<html></html>") << Outcome::malformed();
    QTest::newRow("empty") << QByteArray() << Outcome::malformed();
}

void tst_ArtworkLookups::parseThumbnail()
{
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QCOMPARE(SpotifyOEmbed::parseThumbnail(body), outcome);
}

void tst_ArtworkLookups::terms_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<OptS>("album");
    QTest::addColumn<QStringList>("terms");
    // Terms are built only when an album is given and not blank.
    QTest::newRow("no album") << u"A"_s << OptS() << QStringList();
    QTest::newRow("blank album") << u"A"_s << OptS(u" \n"_s) << QStringList();
    // The list holds the artist plus the album first, then the album alone, both trimmed. Only the
    // part of the artist before "&" is used, so "Queen & Bowie" gives "Queen Hot Space".
    QTest::newRow("two terms") << u"Queen & Bowie"_s << OptS(u" Hot Space "_s)
                               << QStringList {u"Queen Hot Space"_s, u"Hot Space"_s};
    // A blank artist leaves only the album term.
    QTest::newRow("no artist") << u" "_s << OptS(u"Hot Space"_s) << QStringList {u"Hot Space"_s};
    // A trailing "Single" or "EP" after a dash is removed in any case, even both in a row and with
    // an en dash; another word such as "Live" stays.
    QTest::newRow("single marker") << u"A"_s << OptS(u"Song - Single"_s)
                                   << QStringList {u"A Song"_s, u"Song"_s};
    QTest::newRow("EP marker") << u"A"_s << OptS(u"Song - ep"_s) << QStringList {u"A Song"_s, u"Song"_s};
    QTest::newRow("other word stays")
        << u"A"_s << OptS(u"Song - Live"_s) << QStringList {u"A Song - Live"_s, u"Song - Live"_s};
    QTest::newRow("both markers") << u"A"_s << OptS(u"Song – Single - EP"_s)
                                  << QStringList {u"A Song"_s, u"Song"_s};
}

void tst_ArtworkLookups::terms()
{
    QFETCH(QString, artist);
    QFETCH(OptS, album);
    QFETCH(QStringList, terms);
    QCOMPARE(ITunesSearch::terms(artist, album), terms);
}

void tst_ArtworkLookups::searchURL_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("url");
    // The term is trimmed, and entity is always album.
    QTest::newRow("plain")
        << u" Queen Hot Space "_s << 5
        << u"https://itunes.apple.com/search?term=Queen%20Hot%20Space&entity=album&limit=5"_s;
    // Delimiters are percent-encoded, so +, &, = and # in a term cannot be read as query syntax.
    QTest::newRow("delimiters escaped")
        << u"C++ & A=B #1"_s << 5
        << u"https://itunes.apple.com/search?term=C%2B%2B%20%26%20A%3DB%20%231&entity=album&limit=5"_s;
    // The limit is clamped: 0 becomes 1 and 50 becomes 25.
    QTest::newRow("limit 0") << u"x"_s << 0
                             << u"https://itunes.apple.com/search?term=x&entity=album&limit=1"_s;
    QTest::newRow("limit 50") << u"x"_s << 50
                              << u"https://itunes.apple.com/search?term=x&entity=album&limit=25"_s;
    // Non-ASCII letters are encoded as their UTF-8 bytes.
    QTest::newRow("accent") << u"Ação"_s << 5
                            << u"https://itunes.apple.com/search?term=A%C3%A7%C3%A3o&entity=album&limit=5"_s;
    // A blank term or a 201-character term yields no URL.
    QTest::newRow("empty") << u"  "_s << 5 << QString();
    QTest::newRow("201 characters") << QString(201, u'a') << 5 << QString();
}

void tst_ArtworkLookups::searchURL()
{
    QFETCH(QString, term);
    QFETCH(int, limit);
    QFETCH(QString, url);
    const auto built = ITunesSearch::searchURL(term, limit);
    // No URL is compared as an empty string, which is what the refused rows expect.
    QCOMPARE(built ? built->toString(QUrl::FullyEncoded) : QString(), url);
}

void tst_ArtworkLookups::parseAlbums()
{
    // A body with no results array, or with results that is not an array, yields nothing, while an
    // empty array yields an empty list.
    QCOMPARE(ITunesSearch::parseAlbums(R"({"resultCount":0})"), std::nullopt);
    QCOMPARE(ITunesSearch::parseAlbums(R"({"results":{}})"), std::nullopt);
    QCOMPARE(ITunesSearch::parseAlbums(R"({"results":[]})"), QList<ITunesAlbum>());
    // Only one entry is usable. The number is skipped, as is any album with an empty
    // collectionName, no artworkUrl100, or a non-text artistName. An empty artist name still
    // passes.
    const QByteArray mixed = R"({"results":[1,{"collectionName":"X","artistName":"","artworkUrl100":"u1"},
        {"collectionName":"","artistName":"A","artworkUrl100":"u2"},{"collectionName":"Y","artistName":"B"},
        {"collectionName":"Z","artistName":3,"artworkUrl100":"u3"}]})";
    const QList<ITunesAlbum> usable {{u"X"_s, QString(), u"u1"_s}};
    QCOMPARE(ITunesSearch::parseAlbums(mixed), usable);
}

void tst_ArtworkLookups::parseBest_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<Outcome>("outcome");
    const char *a100 = "https://is1-ssl.mzstatic.com/image/thumb/a/100x100bb.jpg";
    const char *b100 = "https://is2-ssl.mzstatic.com/image/thumb/b/100x100bb.png";
    const QUrl a600(u"https://is1-ssl.mzstatic.com/image/thumb/a/600x600bb.jpg"_s);
    const QUrl b600(u"https://is2-ssl.mzstatic.com/image/thumb/b/600x600bb.png"_s);
    // The chosen artwork URL has its 100x100bb size segment rewritten to 600x600bb.
    QTest::newRow("exact match enlarged")
        << albumsJSON({{"Hot Space", "Queen", a100}}) << u"Queen"_s << u"Hot Space"_s << Outcome::found(a600);
    // The exact title outscores one with extra words, so the second result wins.
    QTest::newRow("higher score wins")
        << albumsJSON({{"Hot Space (Deluxe) Live", "Queen", a100}, {"Hot Space", "Queen", b100}})
        << u"Queen"_s << u"Hot Space"_s << Outcome::found(b600);
    // Equal scores keep the first result in the reply.
    QTest::newRow("equal scores: first")
        << albumsJSON({{"Hot Space", "Queen", a100}, {"Hot Space", "Queen", b100}}) << u"Queen"_s
        << u"Hot Space"_s << Outcome::found(a600);
    // Names are compared to their first 1,000 characters: what follows cannot change the match.
    const QByteArray padded = "Hot Space" + QByteArray(991, ' ') + " Tour";
    // The padded name's first 1,000 characters are "Hot Space" and spaces, so it scores as an
    // exact match and beats "Hot Space Tour".
    QTest::newRow("names compared to 1,000 characters")
        << albumsJSON({{"Hot Space Tour", "Queen", a100}, {padded.constData(), "Queen", b100}}) << u"Queen"_s
        << u"Hot Space"_s << Outcome::found(b600);
    // A result whose artist has nothing in common with the wanted artist is not chosen, and with
    // no other result the outcome is missing.
    QTest::newRow("artist shares no key")
        << albumsJSON({{"Hot Space", "Bowie", a100}}) << u"Queen"_s << u"Hot Space"_s << Outcome::missing();
    // Artists match on shared words, so "David Bowie" matches "Queen & David Bowie"; the wanted
    // album's " - Single" marker is ignored in the comparison.
    QTest::newRow("artist by words") << albumsJSON({{"Under Pressure", "Queen & David Bowie", a100}})
                                     << u"David Bowie"_s << u"Under Pressure - Single"_s
                                     << Outcome::found(a600);
    // A URL without the size segment is returned unchanged.
    QTest::newRow("no size segment") << albumsJSON({{"X", "Y", "https://a.mzstatic.com/x.jpg"}}) << u"Y"_s
                                     << u"X"_s << Outcome::found(QUrl(u"https://a.mzstatic.com/x.jpg"_s));
    // Artwork URLs pass the same host check, so a foreign host is blocked and named.
    QTest::newRow("foreign artwork") << albumsJSON({{"X", "Y", "https://cdn.example/100x100bb.jpg"}})
                                     << u"Y"_s << u"X"_s << Outcome::blocked(u"cdn.example"_s);
    // Here a body without a results key is malformed, while a list whose results all lack artwork
    // is missing.
    QTest::newRow("no results key") << QByteArray(R"({"resultCount":0})") << u"Y"_s << u"X"_s
                                    << Outcome::malformed();
    QTest::newRow("all lack artwork")
        << QByteArray(R"({"results":[{"collectionName":"X","artistName":"Y"}]})") << u"Y"_s << u"X"_s
        << Outcome::missing();
}

void tst_ArtworkLookups::parseBest()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, artist);
    QFETCH(QString, album);
    QFETCH(Outcome, outcome);
    QCOMPARE(ITunesSearch::parseBest(body, artist, album), outcome);
}

void tst_ArtworkLookups::chainLines_data()
{
    QTest::addColumn<Attempts>("attempts");
    QTest::addColumn<std::optional<ArtworkSource>>("used");
    QTest::addColumn<OptS>("reason");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("finalReason");
    const Attempts two {{ArtworkSource::appleScript, u"sem URL"_s, std::nullopt},
        {ArtworkSource::spotifyOEmbed, u"HTTP 429"_s, u"https://open.spotify.com/oembed?url=x"_s}};
    // With no attempts, a placeholder line is written and the reason follows as the final-failure
    // line. finalReason, which reads only the attempts, says no source was tried.
    QTest::newRow("nothing") << Attempts() << std::optional<ArtworkSource>() << OptS(u"por quê"_s)
                             << QStringList {u"capa tentativas: nenhuma ainda"_s,
                                    u"capa motivo final da falha: por quê"_s}
                             << u"nenhuma fonte tentada"_s;
    // Each attempt gives a numbered line with its source label and detail, plus the URL in
    // brackets when one is set. An empty reason adds no final-failure line. finalReason lists each
    // "source: detail" joined by "; ".
    QTest::newRow("two, failed")
        << two << std::optional<ArtworkSource>() << OptS(u""_s)
        << QStringList {u"capa tentativa 1: player (endereço da capa): sem URL"_s,
               u"capa tentativa 2: oEmbed do Spotify: HTTP 429 [https://open.spotify.com/oembed?url=x]"_s}
        << u"nenhuma fonte entregou uma imagem (player (endereço da capa): sem URL; oEmbed do Spotify: HTTP 429)"_s;
    // When a source was used, a "fonte usada" line takes the reason's place, so "ignored" never
    // shows. An empty URL adds no brackets. finalReason still reads only the attempts.
    QTest::newRow("used") << Attempts {{ArtworkSource::iTunes, u"ok"_s, u""_s}}
                          << std::optional(ArtworkSource::iTunes) << OptS(u"ignored"_s)
                          << QStringList {u"capa tentativa 1: iTunes Search: ok"_s,
                                 u"capa fonte usada: iTunes Search"_s}
                          << u"nenhuma fonte entregou uma imagem (iTunes Search: ok)"_s;
}

void tst_ArtworkLookups::chainLines()
{
    QFETCH(Attempts, attempts);
    QFETCH(std::optional<ArtworkSource>, used);
    QFETCH(OptS, reason);
    QFETCH(QStringList, lines);
    QFETCH(QString, finalReason);
    QCOMPARE(ArtworkChainText::lines(attempts, used, reason), lines);
    QCOMPARE(ArtworkChainText::finalReason(attempts), finalReason);
}

void tst_ArtworkLookups::describe()
{
    // describe always begins with four lines: the download switch, the source name or "nenhuma",
    // the URL and the status description.
    const Attempts one {{ArtworkSource::appleScript, u"sem URL"_s, std::nullopt}};
    const ArtworkStatus failed = ArtworkStatus::failed(u"nenhuma fonte entregou a capa"_s);
    const QString head = u"capa: download do Spotify ligado\ncapa fonte: Spotify\ncapa URL: nenhuma\n"
                         u"capa estado: falhou: nenhuma fonte entregou a capa"_s;
    // A non-empty reason, with the download on, adds the attempt lines and the final-failure line.
    QCOMPARE(
        ArtworkDiagnostics::describe(true, u"Spotify"_s, std::nullopt, failed, one, std::nullopt, u"r"_s),
        head + u"\ncapa tentativa 1: player (endereço da capa): sem URL\ncapa motivo final da falha: r"_s);
    // With no reason (nullopt), no chain lines are added at all.
    QCOMPARE(ArtworkDiagnostics::describe(
                 true, u"Spotify"_s, std::nullopt, failed, {}, std::nullopt, std::nullopt),
        head);
    // An empty reason still adds the no-attempts placeholder but no final-failure line.
    QCOMPARE(ArtworkDiagnostics::describe(true, u"Spotify"_s, std::nullopt, failed, {}, std::nullopt, u""_s),
        head + u"\ncapa tentativas: nenhuma ainda"_s);
    // With the download off, neither the attempts nor the used source are printed. The URL is cut
    // to scheme and host plus an ellipsis, so its path and query are not shown.
    QCOMPARE(ArtworkDiagnostics::describe(false, std::nullopt, u"https://i.scdn.co/image/ab67?sig=tok"_s,
                 ArtworkStatus::of(ArtworkStatus::Kind::optedOut), one, ArtworkSource::appleScript, u"r"_s),
        u"capa: download do Spotify desligado\ncapa fonte: nenhuma\ncapa URL: https://i.scdn.co/…\n"
        u"capa estado: download desligado nos Ajustes"_s);
    // Text that does not parse as a link is shown as "(omitida)".
    QCOMPARE(ArtworkDiagnostics::describe(false, std::nullopt, u"not a link"_s,
                 ArtworkStatus::of(ArtworkStatus::Kind::optedOut), {}, std::nullopt, std::nullopt),
        u"capa: download do Spotify desligado\ncapa fonte: nenhuma\ncapa URL: (omitida)\n"
        u"capa estado: download desligado nos Ajustes"_s);
}

QTEST_GUILESS_MAIN(tst_ArtworkLookups)
#include "tst_ArtworkLookups.moc"
