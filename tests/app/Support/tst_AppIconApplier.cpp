/*
 * Checks that AppIconApplier::apply sets a drawable window icon for the coral choice and puts back
 * a null icon for the standard choice. It also checks that coral leaves the current icon in place
 * when pointed at a directory with no images.
 */
#include "app/Support/AppIconApplier.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_AppIconApplier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coralThenStandard();
    void coralWithoutImagesKeepsTheIcon();
};

void tst_AppIconApplier::coralThenStandard()
{
    QGuiApplication::setWindowIcon(QIcon());
    AppIconApplier::apply(OrviAppIconChoice::coral);
    QVERIFY(!QGuiApplication::windowIcon().isNull());
    QVERIFY(!QGuiApplication::windowIcon().pixmap(64, 64).isNull());
    AppIconApplier::apply(OrviAppIconChoice::standard);
    QVERIFY(QGuiApplication::windowIcon().isNull());
}

void tst_AppIconApplier::coralWithoutImagesKeepsTheIcon()
{
    QTemporaryDir empty;
    const QIcon before(u":/qt/qml/Orvi/Support/resources/icons/house.fill.svg"_s);
    QGuiApplication::setWindowIcon(before);
    AppIconApplier::apply(OrviAppIconChoice::coral, empty.path());
    // Comparing cache keys proves the very same QIcon is still set, not merely one that looks
    // equal.
    QCOMPARE(QGuiApplication::windowIcon().cacheKey(), before.cacheKey());
}

QTEST_MAIN(tst_AppIconApplier)
#include "tst_AppIconApplier.moc"
