/*
 * Checks UserText's Unicode-aware helpers: counting and cutting text by user-perceived characters,
 * flattening line breaks, and folding text for search. The folding lowers case, strips marks and
 * applies compatibility decomposition. containsFolded is driven with needles that match only once
 * both sides are folded, including haystacks of several hundred thousand code units. The last slot
 * scans every code point to confirm an assumption the folding depends on: canonical reordering can
 * only move marks.
 */
#include "core/Text/UserText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_UserText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void characterCount_data();
    void characterCount();
    void truncated_data();
    void truncated();
    void flattenedToOneLine_data();
    void flattenedToOneLine();
    void folding_data();
    void folding();
    void foldedForSearch_data();
    void foldedForSearch();
    void otherSpacesCanBeKept();
    void everyReorderedCodePointIsAMark();
};

void tst_UserText::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("ascii") << u"Orvi"_s << qsizetype(4);
    // Counts are grapheme clusters. Precomposed and decomposed spellings of the same word both
    // count 4, CR LF counts once, and a flag pair, a ZWJ family and a skin-tone modifier sequence
    // each count as one.
    QTest::newRow("precomposed") << u"ação"_s << qsizetype(4);
    QTest::newRow("combining marks") << u"a\u0301c\u0327a\u0303o"_s << qsizetype(4);
    QTest::newRow("CR LF is one") << u"a\r\nb"_s << qsizetype(3);
    QTest::newRow("flag") << u"🇧🇷"_s << qsizetype(1);
    QTest::newRow("family ZWJ sequence") << u"👨‍👩‍👧‍👦!"_s << qsizetype(2);
    QTest::newRow("skin tone") << u"👍🏽👍"_s << qsizetype(2);
}

void tst_UserText::characterCount()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, count);
    QCOMPARE(UserText::characterCount(text), count);
}

void tst_UserText::truncated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter stays") << u"abc"_s << qsizetype(5) << u"abc"_s;
    QTest::newRow("exact stays") << u"abcde"_s << qsizetype(5) << u"abcde"_s;
    QTest::newRow("one over is cut") << u"abcdef"_s << qsizetype(5) << u"abcde…"_s;
    // The limit is in characters, so the cut falls after e together with its acute accent, never
    // between them.
    QTest::newRow("never splits a combining mark") << u"ae\u0301z"_s << qsizetype(2) << u"ae\u0301…"_s;
    QTest::newRow("never splits an emoji sequence")
        << u"x👨‍👩‍👧y"_s << qsizetype(2) << u"x👨‍👩‍👧…"_s;
    QTest::newRow("never splits CR LF") << u"a\r\nb"_s << qsizetype(2) << u"a\r\n…"_s;
    // A limit of 0 leaves only the ellipsis. A limit at or above the character count returns the
    // text unchanged, with no ellipsis.
    QTest::newRow("zero limit") << u"ab"_s << qsizetype(0) << u"…"_s;
}

void tst_UserText::truncated()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, limit);
    QFETCH(QString, expected);
    QCOMPARE(UserText::truncated(text, limit, u"…"), expected);
    // leftCharacters must make the same cut without the ellipsis. The ellipsis is appended here
    // only for rows where truncated changed the text.
    QCOMPARE(UserText::leftCharacters(text, limit) + (expected == text ? QString() : u"…"_s), expected);
}

void tst_UserText::flattenedToOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF") << u"a\nb"_s << u"a b"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"a b"_s;
    // CR and LF are each replaced by one space and are not treated as a pair, so CR LF becomes two
    // spaces.
    QTest::newRow("CRLF gives two spaces") << u"a\r\nb"_s << u"a  b"_s;
    QTest::newRow("no break") << u"ação"_s << u"ação"_s;
}

void tst_UserText::flattenedToOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UserText::flattenedToOneLine(text), expected);
}

void tst_UserText::folding_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("case") << u"Reunião Geral"_s << u"GERAL"_s << true;
    QTest::newRow("diacritics both ways") << u"Ação"_s << u"acao"_s << true;
    QTest::newRow("needle with accents") << u"cafe"_s << u"Café"_s << true;
    QTest::newRow("decomposed haystack") << u"Sa\u0303o Paulo"_s << u"são"_s << true;
    QTest::newRow("cedilla folds to c") << u"Iguaçu"_s << u"iguacu"_s << true;
    // An empty needle is found in any haystack.
    QTest::newRow("empty needle") << u"x"_s << QString() << true;
    // The needle's inner space is kept through folding, so it does not match the unspaced word.
    QTest::newRow("absent") << u"Notas"_s << u"nota s"_s << false;
    QTest::newRow("accent at the end of a long text")
        << QString(300'000, u'a') + u"Ação"_s << u"aACAO"_s << true;
    QTest::newRow("long run of mixed combining marks")
        << u"x"_s + QString(50'000, u'\u0301') + QString(50'000, u'\u0316') + u"yz"_s << u"XYZ"_s << true;
    QTest::newRow("marks between letters still separate them")
        << u"a"_s + QString(1'000, u'\u0316') + u"!b"_s << u"ab"_s << false;
}

void tst_UserText::folding()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(UserText::containsFolded(haystack, needle), found);
}

void tst_UserText::foldedForSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("ascii") << u"Orvi 2.0 -- NOTAS!"_s << u"orvi 2.0 -- notas!"_s;
    QTest::newRow("portuguese") << u"Ação, Coração e AÇÚCAR"_s << u"acao, coracao e acucar"_s;
    QTest::newRow("decomposed") << u"Sa\u0303o Jose\u0301"_s << u"sao jose"_s;
    QTest::newRow("alternating marks") << u"e\u0301\u0316\u0301\u0316z"_s << u"ez"_s;
    // Compatibility decomposition splits the ligature, superscript, Roman numeral and vulgar
    // fraction into plain characters before case folding.
    QTest::newRow("compatibility forms") << u"ﬁm ² Ⅻ ½"_s << u"fim 2 xii 1⁄2"_s;
    // Case folding here maps one character to one, so ß is kept rather than expanded to ss.
    QTest::newRow("sharp s has no simple fold") << u"Straße"_s << u"straße"_s;
    QTest::newRow("kelvin sign") << u"\u212A"_s << u"k"_s;
    QTest::newRow("dotted capital I") << u"\u0130stanbul"_s << u"istanbul"_s;
    QTest::newRow("greek with tonos") << u"ΆΘΗΝΑ"_s << u"αθηνα"_s;
    // A precomposed Hangul syllable comes out as its three conjoining jamo.
    QTest::newRow("hangul syllable") << u"한"_s << u"\u1112\u1161\u11AB"_s;
    // By default, the no-break space and the narrow no-break space both become ordinary spaces.
    QTest::newRow("no-break space") << u"a\u00A0b\u202Fc"_s << u"a b c"_s;
    QTest::newRow("emoji stays") << u"ok 👍🏽"_s << u"ok 👍🏽"_s;
    // A mark and a capital outside the Basic Multilingual Plane, stored as surrogate pairs, are
    // dropped and lowered just like their counterparts inside it.
    QTest::newRow("supplementary mark dropped") << u"a\U0001D167b"_s << u"ab"_s;
    QTest::newRow("supplementary capital") << u"\U00010400"_s << u"\U00010428"_s;
    // Unpaired surrogates pass through unchanged; they are neither dropped nor replaced.
    QTest::newRow("lone surrogates stay") << u"a\xD800"
                                             u"b\xDC00"_s
                                          << u"a\xD800"
                                             u"b\xDC00"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_UserText::foldedForSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(UserText::foldedForSearch(text), folded);
}

void tst_UserText::otherSpacesCanBeKept()
{
    // With OtherSpaces::kept, the two special spaces survive while case, accents and the ligature
    // are still folded.
    QCOMPARE(UserText::foldedForSearch(u"CAFÉ\u00A0Bom\u202F2 ﬁm"_s, UserText::OtherSpaces::kept),
        u"cafe\u00A0bom\u202F2 fim"_s);
    // Canonical decomposition leaves compatibility forms alone.
    QCOMPARE(
        UserText::foldedWithoutMarks(u"Ação ﬁ²\u00A0"_s, QString::NormalizationForm_D), u"acao ﬁ²\u00A0"_s);
}

void tst_UserText::everyReorderedCodePointIsAMark()
{
    // Folding code point by code point gives the fold of the whole text only because canonical
    // reordering, which moves exactly the code points of a non-zero combining class, moves marks
    // alone, and folding drops them. A Unicode update that broke this would show here.
    QStringList movable;
    // char32_t can hold 0x110000, so the loop ends after the last code point. Any code point with
    // a non-zero combining class outside the three mark categories is recorded in hex, so a
    // failure lists each offender.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (QChar::combiningClass(c) == 0)
            continue;
        const auto category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            movable.append(QString::number(uint(c), 16));
    }
    QCOMPARE(movable, QStringList());
}

QTEST_GUILESS_MAIN(tst_UserText)
#include "tst_UserText.moc"
