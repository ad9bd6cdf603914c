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
};

void tst_UserText::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("ascii") << u"Orvi"_s << qsizetype(4);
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
    QTest::newRow("never splits a combining mark") << u"ae\u0301z"_s << qsizetype(2) << u"ae\u0301…"_s;
    QTest::newRow("never splits an emoji sequence")
        << u"x👨‍👩‍👧y"_s << qsizetype(2) << u"x👨‍👩‍👧…"_s;
    QTest::newRow("never splits CR LF") << u"a\r\nb"_s << qsizetype(2) << u"a\r\n…"_s;
    QTest::newRow("zero limit") << u"ab"_s << qsizetype(0) << u"…"_s;
}

void tst_UserText::truncated()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, limit);
    QFETCH(QString, expected);
    QCOMPARE(UserText::truncated(text, limit, u"…"), expected);
    QCOMPARE(UserText::leftCharacters(text, limit) + (expected == text ? QString() : u"…"_s), expected);
}

void tst_UserText::flattenedToOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF") << u"a\nb"_s << u"a b"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"a b"_s;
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
    QTest::newRow("empty needle") << u"x"_s << QString() << true;
    QTest::newRow("absent") << u"Notas"_s << u"nota s"_s << false;
}

void tst_UserText::folding()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(UserText::containsFolded(haystack, needle), found);
}

QTEST_GUILESS_MAIN(tst_UserText)
#include "tst_UserText.moc"
