/*
 * Tests the normalising of clipboard type lists. types() folds the five plain-text names into
 * text/plain at the place of the first, drops empty and repeated names and keeps the rest in
 * order. utf8TextType picks the name to read UTF-8 text from. offer() and writtenType() map
 * between what was written and what is advertised, in both directions.
 */
#include "core/Pasteboard/OfferedTypes.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OfferedTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void types_data();
    void types();
    void utf8Text_data();
    void utf8Text();
    void offerOfWhatOrviWrote();
};

void tst_OfferedTypes::types_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << QStringList() << QStringList();
    QTest::newRow("text under its five names is one type, where the first stood") << QStringList {
        u"image/png"_s, u"text/plain;charset=utf-8"_s, u"text/plain"_s, u"TEXT"_s, u"STRING"_s,
        u"UTF8_STRING"_s} << QStringList {u"image/png"_s, u"text/plain"_s};
    QTest::newRow("the password managers' hint stays as offered")
        << QStringList {u"text/plain;charset=utf-8"_s, u"x-kde-passwordManagerHint"_s}
        << QStringList {u"text/plain"_s, u"x-kde-passwordManagerHint"_s};
    QTest::newRow("repeats and empty names go")
        << QStringList {u"text/uri-list"_s, u""_s, u"text/uri-list"_s} << QStringList {u"text/uri-list"_s};
    // Only the utf-8 charset counts as plain text, so an iso-8859-1 charset stays its own type.
    QTest::newRow("another charset is not renamed") << QStringList {u"text/plain;charset=iso-8859-1"_s}
                                                    << QStringList {u"text/plain;charset=iso-8859-1"_s};
}

void tst_OfferedTypes::types()
{
    QFETCH(QStringList, offered);
    QFETCH(QStringList, expected);
    QCOMPARE(OfferedTypes::types(offered), expected);
}

void tst_OfferedTypes::utf8Text_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList {u"image/png"_s} << QString();
    // The preference order is the explicit utf-8 charset, then UTF8_STRING, then bare text/plain.
    // STRING and TEXT are never picked, so a list with only them has no UTF-8 name.
    QTest::newRow("Latin-1 only") << QStringList {u"STRING"_s, u"TEXT"_s} << QString();
    QTest::newRow("the explicit charset first") << QStringList {u"text/plain"_s, u"UTF8_STRING"_s,
        u"text/plain;charset=utf-8"_s} << u"text/plain;charset=utf-8"_s;
    QTest::newRow("the X11 name before the bare type")
        << QStringList {u"text/plain"_s, u"UTF8_STRING"_s} << u"UTF8_STRING"_s;
    QTest::newRow("the bare type") << QStringList {u"text/plain"_s} << u"text/plain"_s;
}

void tst_OfferedTypes::utf8Text()
{
    QFETCH(QStringList, offered);
    QFETCH(QString, expected);
    QCOMPARE(OfferedTypes::utf8TextType(offered).value_or(QString()), expected);
}

void tst_OfferedTypes::offerOfWhatOrviWrote()
{
    const QStringList written {u"text/plain"_s, u"x-kde-passwordManagerHint"_s};
    // Written text/plain is advertised under three names, most specific first. Other written types
    // pass through, and empty ones are dropped.
    QCOMPARE(OfferedTypes::offer(written),
        (QStringList {u"text/plain;charset=utf-8"_s, u"UTF8_STRING"_s, u"text/plain"_s,
            u"x-kde-passwordManagerHint"_s}));
    QCOMPARE(OfferedTypes::offer({u"image/png"_s, u""_s}), QStringList {u"image/png"_s});
    // A requested name maps back to what was written. STRING is not advertised, so it gets
    // nullopt, as does text when nothing textual was written.
    QCOMPARE(OfferedTypes::writtenType(written, u"UTF8_STRING"_s), u"text/plain"_s);
    QCOMPARE(
        OfferedTypes::writtenType(written, u"x-kde-passwordManagerHint"_s), u"x-kde-passwordManagerHint"_s);
    QCOMPARE(OfferedTypes::writtenType(written, u"STRING"_s), std::nullopt);
    QCOMPARE(OfferedTypes::writtenType({u"image/png"_s}, u"text/plain"_s), std::nullopt);
}

QTEST_APPLESS_MAIN(tst_OfferedTypes)
#include "tst_OfferedTypes.moc"
