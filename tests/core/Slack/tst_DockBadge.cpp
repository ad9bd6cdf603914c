/*
 * Tests for turning the Dock badge text read through accessibility into a DockBadge, for telling
 * dot-like badges apart, for the badge summaries and for naming AXError codes. The parse rows show
 * that the text is trimmed, that "99+" becomes a capped count, that grouping separators are
 * dropped, and that any other text is kept as a mark with its raw text.
 */
#include "core/Slack/AXErrorNames.hpp"
#include "core/Slack/DockBadge.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_DockBadge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void dotLike_data();
    void dotLike();
    void summary();
    void errorNames();
};

void tst_DockBadge::parse_data()
{
    QTest::addColumn<std::optional<QString>>("raw");
    QTest::addColumn<DockBadge>("badge");
    using T = std::optional<QString>;
    // Absent, empty and whitespace-only text all give none.
    QTest::newRow("no text") << T() << DockBadge::none();
    QTest::newRow("empty") << T(u""_s) << DockBadge::none();
    QTest::newRow("blank and line break") << T(u"  \n "_s) << DockBadge::none();
    QTest::newRow("seven with spaces") << T(u" 7 "_s) << DockBadge::makeCount(7, false);
    QTest::newRow("capped") << T(u"99+"_s) << DockBadge::makeCount(99, true);
    // Both dot and comma are taken as thousands grouping, so 1.234 and 1,234 both give 1234.
    QTest::newRow("grouping dot") << T(u"1.234"_s) << DockBadge::makeCount(1234, false);
    QTest::newRow("grouping comma") << T(u"1,234"_s) << DockBadge::makeCount(1234, false);
    QTest::newRow("lone plus") << T(u"+"_s) << DockBadge::makeMark(u"+"_s);
    QTest::newRow("bullet") << T(u"•"_s) << DockBadge::makeMark(u"•"_s);
    // A space inside the text or a leading plus makes it a mark, not a count.
    QTest::newRow("space before plus") << T(u"5 +"_s) << DockBadge::makeMark(u"5 +"_s);
    QTest::newRow("leading plus") << T(u"+5"_s) << DockBadge::makeMark(u"+5"_s);
    // Digits too large for the count stay a mark rather than overflowing.
    QTest::newRow("too large") << T(u"99999999999999999999"_s)
                               << DockBadge::makeMark(u"99999999999999999999"_s);
    // A non-ASCII digit is kept as a mark.
    QTest::newRow("arabic-indic digit") << T(u"٣"_s) << DockBadge::makeMark(u"٣"_s);
}

void tst_DockBadge::parse()
{
    QFETCH(std::optional<QString>, raw);
    QFETCH(DockBadge, badge);
    QCOMPARE(DockBadge::parse(raw), badge);
}

void tst_DockBadge::dotLike_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dotLike");
    // Up to three user-perceived characters pass and four fail. Each flag pair, the joined family
    // and each dot with its combining accent count as one character. Letters, digits and empty
    // text fail, and spaces around the text are trimmed.
    QTest::newRow("one bullet") << u"•"_s << true;
    QTest::newRow("three bullets") << u"•••"_s << true;
    QTest::newRow("four bullets") << u"••••"_s << false;
    QTest::newRow("letter") << u"a"_s << false;
    QTest::newRow("digit") << u"3"_s << false;
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("trimmed") << u" • "_s << true;
    QTest::newRow("three flags") << u"🇧🇷🇵🇹🇺🇸"_s << true;
    QTest::newRow("four flags") << u"🇧🇷🇵🇹🇺🇸🇦🇴"_s << false;
    QTest::newRow("family, one character") << u"👨\u200D👩\u200D👧"_s << true;
    QTest::newRow("three dots with accents") << u"•\u0301•\u0301•\u0301"_s << true;
}

void tst_DockBadge::dotLike()
{
    QFETCH(QString, text);
    QFETCH(bool, dotLike);
    QCOMPARE(DockBadge::isDotLike(text), dotLike);
}

void tst_DockBadge::summary()
{
    QCOMPARE(DockBadge::makeCount(3, false).summary(), u"3 não lidas"_s);
    QCOMPARE(DockBadge::makeCount(99, true).summary(), u"99+ não lidas"_s);
    QCOMPARE(DockBadge::makeMark(u"•"_s).summary(), u"selo sem número: \"•\""_s);
    QCOMPARE(DockBadge::none().summary(), u"sem selo"_s);
}

void tst_DockBadge::errorNames()
{
    // Unknown codes such as -25215 get a fixed fallback name. describe() prints the code and its
    // name, and nullopt gives a fixed text.
    QCOMPARE(AXErrorNames::name(-25204), u"cannotComplete"_s);
    QCOMPARE(AXErrorNames::name(-25214), u"notEnoughPrecision"_s);
    QCOMPARE(AXErrorNames::name(0), u"success"_s);
    QCOMPARE(AXErrorNames::name(-25215), u"desconhecido"_s);
    QCOMPARE(AXErrorNames::describe(-25212), u"AXError -25212 (noValue)"_s);
    QCOMPARE(AXErrorNames::describe(std::nullopt), u"sem código"_s);
}

QTEST_GUILESS_MAIN(tst_DockBadge)
#include "tst_DockBadge.moc"
