#include "app/Shell/OrviTolpaImageProvider.hpp"

#include <QFile>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The mascot's images as the views get them. Its own program: whether an image plugin has been
// loaded is a fact of the whole process.
class tst_OrviTolpaImageProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void servesTheShippedPosesWithoutLoadingImagePlugins();
};

void tst_OrviTolpaImageProvider::servesTheShippedPosesWithoutLoadingImagePlugins()
{
    OrviTolpaImageProvider provider;
    QCOMPARE(
        OrviTolpaImageProvider::url(OrviTolpaImage::headphones), QUrl(u"image://orvitolpa/headphones"_s));
    QSize size;
    QCOMPARE(provider.requestImage(u"headphones"_s, &size, {}).size(), QSize(90, 96));
    QCOMPARE(size, QSize(90, 96));
    QVERIFY(!provider.requestImage(u"looking"_s, nullptr, {}).isNull());
    QVERIFY(provider.requestImage(u"sleeping"_s, &size, {}).isNull());
    QCOMPARE(size, QSize());

    // Left to guess a file's format, Qt's reader loads every image plugin before its own PNG one.
    QFile maps(u"/proc/self/maps"_s);
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

QTEST_MAIN(tst_OrviTolpaImageProvider)
#include "tst_OrviTolpaImageProvider.moc"
