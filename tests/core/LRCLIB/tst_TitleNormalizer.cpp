/*
 * Checks the text normalisation used to query LRCLIB and to match its results: cleanTitle strips
 * edition and release decorations from a title, primaryArtist keeps the first credited artist,
 * comparisonKey folds text into a lowercase key free of accents and punctuation, and
 * normalizedQuery combines the first two. The last slot covers LRCLIBMatcher's artist keys and
 * whole-word matching.
 */
#include "core/LRCLIB/LRCLIBMatcher.hpp"
#include "core/LRCLIB/TitleNormalizer.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_TitleNormalizer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanTitle_data();
    void cleanTitle();
    void primaryArtist_data();
    void primaryArtist();
    void comparisonKey_data();
    void comparisonKey();
    void normalizedQuery();
    void artistKeysAndWords();
};

void tst_TitleNormalizer::cleanTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clean");
    // Bracketed or dash-led remaster, edition, year, featuring, version and edit parts are
    // removed, while "Live" parts, empty brackets and a title that would end up empty are kept,
    // the last one trimmed.
    QTest::newRow("remastered year") << u"Song (Remastered 2011)"_s << u"Song"_s;
    QTest::newRow("deluxe brackets") << u"Song [Deluxe Edition]"_s << u"Song"_s;
    QTest::newRow("year") << u"Song (2011)"_s << u"Song"_s;
    QTest::newRow("feat in brackets") << u"Song (feat. Someone)"_s << u"Song"_s;
    QTest::newRow("versão") << u"Song (Versão Acústica)"_s << u"Song"_s;
    QTest::newRow("radio edit") << u"Song (Radio Edit)"_s << u"Song"_s;
    QTest::newRow("dash remaster") << u"Song - Remastered 2009"_s << u"Song"_s;
    QTest::newRow("en dash year") << u"Song – 2011 Remaster"_s << u"Song"_s;
    QTest::newRow("feat tail") << u"Song feat. Someone"_s << u"Song"_s;
    QTest::newRow("live stays") << u"Song (Live)"_s << u"Song (Live)"_s;
    QTest::newRow("live dash stays") << u"Song - Live at Home"_s << u"Song - Live at Home"_s;
    QTest::newRow("empty brackets stay") << u"Song ()"_s << u"Song ()"_s;
    QTest::newRow("nothing left") << u" (Remastered) "_s << u"(Remastered)"_s;
    // A part removed from the middle leaves a single space between its neighbours.
    QTest::newRow("spaces collapsed") << u"A  (2011)  B"_s << u"A B"_s;
}

void tst_TitleNormalizer::cleanTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, clean);
    QCOMPARE(TitleNormalizer::cleanTitle(title), clean);
}

void tst_TitleNormalizer::primaryArtist_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("primary");
    // The artist is cut at the first &, comma, capital X, × or feat.; if nothing would remain, the
    // trimmed input is returned.
    QTest::newRow("ampersand") << u"A & B"_s << u"A"_s;
    QTest::newRow("comma and ampersand") << u"A, B & C"_s << u"A"_s;
    QTest::newRow("capital x") << u"A X B"_s << u"A"_s;
    QTest::newRow("times sign") << u"A × B"_s << u"A"_s;
    QTest::newRow("feat") << u"A feat. B"_s << u"A"_s;
    QTest::newRow("cut leaves nothing") << u", B"_s << u", B"_s;
    QTest::newRow("alone") << u"  Adele "_s << u"Adele"_s;
}

void tst_TitleNormalizer::primaryArtist()
{
    QFETCH(QString, artist);
    QFETCH(QString, primary);
    QCOMPARE(TitleNormalizer::primaryArtist(artist), primary);
}

void tst_TitleNormalizer::comparisonKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Letters are lowercased and their diacritics dropped, punctuation becomes a space, runs of
    // spaces collapse and the ends are trimmed; text of only punctuation gives an empty key, while
    // other scripts and digits stay.
    QTest::newRow("diacritics") << u"Beyoncé"_s << u"beyonce"_s;
    QTest::newRow("punctuation") << u"  Hello, World!  "_s << u"hello world"_s;
    QTest::newRow("apostrophe") << u"Don't Stop Me Now!"_s << u"don t stop me now"_s;
    QTest::newRow("slash") << u"AC/DC"_s << u"ac dc"_s;
    QTest::newRow("only dots") << u". . ."_s << QString();
    QTest::newRow("other script") << u"東京 2020"_s << u"東京 2020"_s;
}

void tst_TitleNormalizer::comparisonKey()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(TitleNormalizer::comparisonKey(text), key);
}

void tst_TitleNormalizer::normalizedQuery()
{
    // When title and artist need no change the result is nullopt even though an album is given;
    // otherwise the title is cleaned ("Live" keeps it whole), the artist is cut to the primary
    // one, the album is dropped and the duration is kept.
    QCOMPARE(TitleNormalizer::normalizedQuery({u"Song"_s, u"A"_s, u"Album"_s, 200.0}), std::nullopt);
    const auto q = TitleNormalizer::normalizedQuery({u"Song (Live 2010)"_s, u"A & B"_s, u"Album"_s, 200.0});
    QCOMPARE(q, std::optional(TrackQuery {u"Song (Live 2010)"_s, u"A"_s, std::nullopt, 200.0}));
}

void tst_TitleNormalizer::artistKeysAndWords()
{
    // artistKeys lists the full key and then the primary artist's when it differs, and nothing
    // when the key is empty; containsWords matches whole words only and never an empty needle.
    QCOMPARE(LRCLIBMatcher::artistKeys(u"A & B"_s), (QStringList {u"a b"_s, u"a"_s}));
    QCOMPARE(LRCLIBMatcher::artistKeys(u"Adele"_s), QStringList {u"adele"_s});
    QCOMPARE(LRCLIBMatcher::artistKeys(u"!!"_s), QStringList());
    QVERIFY(LRCLIBMatcher::containsWords(u"the best of queen"_s, u"of queen"_s));
    QVERIFY(!LRCLIBMatcher::containsWords(u"queens"_s, u"queen"_s));
    QVERIFY(!LRCLIBMatcher::containsWords(u"queen"_s, QString()));
}

QTEST_GUILESS_MAIN(tst_TitleNormalizer)
#include "tst_TitleNormalizer.moc"
