/*
 * Loads each mascot pose image from the resources and measures it directly. Ink is any pixel with
 * non-zero alpha, and the test checks which border columns and bottom rows have none.
 */
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// The mascot's pose images must fit the geometry the pill layout plans with: 96 rows, 0.9375 as
// wide as high, two clear columns on each side, fingertips ending on row 93.
class tst_TolpaImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data();
    void geometry();
};

void tst_TolpaImages::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("headphones") << u"tolpa-fone"_s;
    QTest::newRow("looking") << u"tolpa-olhando"_s;
}

void tst_TolpaImages::geometry()
{
    QFETCH(QString, name);
    const QImage image(u":/qt/qml/Orvi/Support/resources/"_s + name + u".png"_s);
    QVERIFY(!image.isNull());
    QCOMPARE(image.height(), 96);
    // 0.9375 × 96 = 90, so each pose is 90 pixels wide.
    QCOMPARE(double(image.width()) / image.height(), 0.9375);
    QVERIFY(image.hasAlphaChannel());

    // Any alpha above zero counts as ink, so even a faint antialiased pixel breaks a clear column
    // or row.
    const auto columnHasInk = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)))
                return true;
        return false;
    };
    const auto rowHasInk = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)))
                return true;
        return false;
    };
    const int w = image.width();
    // For width 90 these are columns 0, 1, 88 and 89.
    for (int x : {0, 1, w - 2, w - 1})
        QVERIFY2(!columnHasInk(x), qPrintable(u"column %1 must be clear"_s.arg(x)));
    // Columns 2 and 87 must hold ink, so the margins are exactly two columns wide and not wider.
    QVERIFY2(columnHasInk(2) && columnHasInk(w - 3), "the drawing reaches the margins");
    for (int y : {93, 94, 95})
        QVERIFY2(!rowHasInk(y), qPrintable(u"row %1 must be clear"_s.arg(y)));
    // Rows are counted from zero here, so index 92 is the 93rd row.
    QVERIFY2(rowHasInk(92), "the fingertips reach row 93");
}

QTEST_GUILESS_MAIN(tst_TolpaImages)
#include "tst_TolpaImages.moc"
