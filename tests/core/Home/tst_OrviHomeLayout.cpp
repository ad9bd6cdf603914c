/*
 * Tests two pure home-screen helpers: OrviHomeLayout::columnsThatFit, which turns an available
 * width into a column count, and OrviVersionLabel::text, which turns an optional version string
 * into the label shown. Both run through QTest data rows.
 */
#include "core/Home/OrviHomeLayout.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviHomeLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsThatFit_data();
    void columnsThatFit();
    void versionText_data();
    void versionText();
};

void tst_OrviHomeLayout::columnsThatFit_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    // Zero, negative and NaN widths give no columns.
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("-5") << -5.0 << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    // Any positive width gives at least one column, even below 92.
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("91.9") << 91.9 << 1;
    QTest::newRow("92") << 92.0 << 1;
    QTest::newRow("191") << 191.0 << 1;
    // From the rows, 92 fits one column and each further column needs 100 more: 192 gives 2, 292
    // gives 3 and 1000 gives 10.
    QTest::newRow("192") << 192.0 << 2;
    QTest::newRow("292") << 292.0 << 3;
    QTest::newRow("1000") << 1000.0 << 10;
    // An infinite width is clamped to the largest int instead of overflowing.
    QTest::newRow("endless") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
}

void tst_OrviHomeLayout::columnsThatFit()
{
    QFETCH(double, width);
    QFETCH(int, columns);
    QCOMPARE(OrviHomeLayout::columnsThatFit(width), columns);
}

void tst_OrviHomeLayout::versionText_data()
{
    QTest::addColumn<std::optional<QString>>("version");
    QTest::addColumn<QString>("text");
    // An absent or blank version gives an empty label.
    QTest::newRow("absent") << std::optional<QString>() << QString();
    QTest::newRow("spaces only") << std::optional(u"   "_s) << QString();
    QTest::newRow("plain") << std::optional(u"1.4.2"_s) << u"v1.4.2"_s;
    // Blanks and line breaks are trimmed first, then a "v" is put in front of the number.
    QTest::newRow("blanks and a line break") << std::optional(u" \t1.4.2\n"_s) << u"v1.4.2"_s;
    // A leading capital V is lowercased, not doubled.
    QTest::newRow("capital V") << std::optional(u"V1.4.2"_s) << u"v1.4.2"_s;
    QTest::newRow("small v") << std::optional(u"v1.4.2"_s) << u"v1.4.2"_s;
    QTest::newRow("V alone") << std::optional(u"V"_s) << u"v"_s;
    // Text that already starts with a v, such as "version", gets no extra prefix; only a capital
    // first letter is lowered.
    QTest::newRow("the word version") << std::optional(u" version 2 "_s) << u"version 2"_s;
    QTest::newRow("Version capitalised") << std::optional(u"Version 2"_s) << u"version 2"_s;
}

void tst_OrviHomeLayout::versionText()
{
    QFETCH(std::optional<QString>, version);
    QFETCH(QString, text);
    QCOMPARE(OrviVersionLabel::text(version), text);
}

QTEST_GUILESS_MAIN(tst_OrviHomeLayout)
#include "tst_OrviHomeLayout.moc"
