/*
 * Tests TitleNormalizer, which strips decoration from track titles and artist credits so that a
 * second lyrics lookup can be made on a simpler query. cleanTitle removes bracketed groups and
 * dash tails that isNoise accepts, and primaryArtist keeps only the first credited name.
 * comparisonKey folds text into a lowercase, accent-free, punctuation-free form. normalizedQuery
 * combines the first two and returns a query only when they change something.
 */
#include "core/Lyrics/TitleNormalizer.hpp"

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
    void isNoise_data();
    void isNoise();
    void normalizedQuery();
};

void tst_TitleNormalizer::cleanTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clean");
    // Bracketed groups and spaced dash tails judged as noise are removed, including Portuguese
    // tags and feat tails in any case.
    QTest::newRow("remastered year") << u"Song (Remastered 2011)"_s << u"Song"_s;
    QTest::newRow("deluxe brackets") << u"Song [Deluxe Edition]"_s << u"Song"_s;
    QTest::newRow("year") << u"Song (2011)"_s << u"Song"_s;
    QTest::newRow("feat in brackets") << u"Song (feat. Someone)"_s << u"Song"_s;
    QTest::newRow("versão acústica") << u"Song (Versão Acústica)"_s << u"Song"_s;
    QTest::newRow("radio edit") << u"Song (Radio Edit)"_s << u"Song"_s;
    QTest::newRow("dash remastered") << u"Song - Remastered 2009"_s << u"Song"_s;
    QTest::newRow("en dash remaster") << u"Song \u2013 2011 Remaster"_s << u"Song"_s;
    QTest::newRow("em dash mono") << u"Song \u2014 Mono"_s << u"Song"_s;
    QTest::newRow("feat tail") << u"Song feat. Someone"_s << u"Song"_s;
    QTest::newRow("FT tail any case") << u"Song FT. Someone"_s << u"Song"_s;
    QTest::newRow("remasterizado") << u"Garota de Ipanema (Remasterizado)"_s << u"Garota de Ipanema"_s;
    QTest::newRow("two noises") << u"Song (2011) [Bonus Track] - Mono"_s << u"Song"_s;
    // Live and Remix are not noise, so those groups and tails stay.
    QTest::newRow("live stays") << u"Song (Live)"_s << u"Song (Live)"_s;
    QTest::newRow("live dash stays") << u"Song - Live at Home"_s << u"Song - Live at Home"_s;
    QTest::newRow("empty brackets stay") << u"Song ()"_s << u"Song ()"_s;
    QTest::newRow("remix stays, year goes") << u"Song (Remix) - 2020"_s << u"Song (Remix)"_s;
    // When every part is noise, the trimmed original comes back rather than an empty title.
    QTest::newRow("all noise: trimmed title") << u"  (Remastered) "_s << u"(Remastered)"_s;
    QTest::newRow("spaces collapse") << u"  Águas   de\tMarço  "_s << u"Águas de Março"_s;
    // Only the inner noise group is removed from nested brackets, which leaves the space before
    // it.
    QTest::newRow("nested parentheses") << u"Song (Intro (2011))"_s << u"Song (Intro )"_s;
    // A dash counts as a separator only with spaces around it.
    QTest::newRow("dash without spaces stays") << u"Song-Remastered"_s << u"Song-Remastered"_s;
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
    // Splits at the first separator: &, comma, semicolon, feat., a standalone capital X or ×.
    QTest::newRow("ampersand") << u"A & B"_s << u"A"_s;
    QTest::newRow("list") << u"A, B & C"_s << u"A"_s;
    QTest::newRow("capital X") << u"A X B"_s << u"A"_s;
    QTest::newRow("multiplication sign") << u"A × B"_s << u"A"_s;
    QTest::newRow("feat") << u"A feat. B"_s << u"A"_s;
    QTest::newRow("semicolon") << u"Caetano Veloso; Gilberto Gil"_s << u"Caetano Veloso"_s;
    // If nothing comes before the separator, the whole trimmed credit is returned.
    QTest::newRow("nothing before the comma") << u", B"_s << u", B"_s;
    QTest::newRow("x inside a word stays") << u"Xuxa"_s << u"Xuxa"_s;
    QTest::newRow("trimmed") << u" \tElis Regina\n"_s << u"Elis Regina"_s;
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
    // Accents are stripped whether precomposed or decomposed, and punctuation runs become single
    // spaces with the ends trimmed.
    QTest::newRow("accent") << u"Beyoncé"_s << u"beyonce"_s;
    QTest::newRow("punctuation around") << u"  Hello, World!  "_s << u"hello world"_s;
    QTest::newRow("apostrophe") << u"Don't Stop Me Now!"_s << u"don t stop me now"_s;
    QTest::newRow("slash") << u"AC/DC"_s << u"ac dc"_s;
    QTest::newRow("only dots") << u". . ."_s << u""_s;
    QTest::newRow("ação") << u"Ação"_s << u"acao"_s;
    QTest::newRow("decomposed accent") << u"Ac\u0327a\u0303o"_s << u"acao"_s;
    QTest::newRow("digits") << u"1999 (Live)"_s << u"1999 live"_s;
    // Full-width Latin letters fold to ASCII, while other scripts are kept.
    QTest::newRow("other script") << u"東京 Ｆｏｏ"_s << u"東京 foo"_s;
}

void tst_TitleNormalizer::comparisonKey()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(TitleNormalizer::comparisonKey(text), key);
}

void tst_TitleNormalizer::isNoise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noise");
    // A signed four-character number counts as a year, but five digits do not.
    QTest::newRow("year") << u"2011"_s << true;
    QTest::newRow("signed four characters") << u"+201"_s << true;
    QTest::newRow("five digits") << u"20111"_s << false;
    // "with" is noise only as the first word.
    QTest::newRow("lead word with") << u"with Someone"_s << true;
    QTest::newRow("with later is not a lead") << u"Live with Someone"_s << false;
    QTest::newRow("remastered") << u"2009 Remastered Version"_s << true;
    QTest::newRow("versão") << u"Versão Acústica"_s << true;
    // "Acoustic" alone is not noise, though the Portuguese "Versão Acústica" is.
    QTest::newRow("acoustic") << u"Acoustic"_s << false;
    QTest::newRow("empty") << u"  "_s << false;
    QTest::newRow("no words") << u"!!"_s << false;
}

void tst_TitleNormalizer::isNoise()
{
    QFETCH(QString, text);
    QFETCH(bool, noise);
    QCOMPARE(TitleNormalizer::isNoise(text), noise);
}

void tst_TitleNormalizer::normalizedQuery()
{
    // An unchanged title and artist give no query; trimming whitespace alone does not count as a
    // change.
    QCOMPARE(TitleNormalizer::normalizedQuery({u"Song"_s, u"A"_s, u"Album"_s, 200.0}), std::nullopt);
    QCOMPARE(
        TitleNormalizer::normalizedQuery({u" Song\n"_s, u"A "_s, std::nullopt, std::nullopt}), std::nullopt);
    // A changed artist is enough to produce a query. The kept Live title then stands, the album is
    // always dropped and the duration is kept.
    QCOMPARE(TitleNormalizer::normalizedQuery({u"Song (Live 2010)"_s, u"A & B"_s, u"Album"_s, 201.5}),
        std::optional(TrackQuery {u"Song (Live 2010)"_s, u"A"_s, std::nullopt, 201.5}));
    QCOMPARE(
        TitleNormalizer::normalizedQuery({u"Song - Remastered 2009"_s, u"A"_s, u"Album"_s, std::nullopt}),
        std::optional(TrackQuery {u"Song"_s, u"A"_s, std::nullopt, std::nullopt}));
}

QTEST_GUILESS_MAIN(tst_TitleNormalizer)
#include "tst_TitleNormalizer.moc"
