#include "app/Shell/ScreenIdentity.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ScreenIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subsetKeepsTheKeysOfTheFullList();
    void screenOutsideTheListGetsTheNextKey();
};

namespace {
ScreenInfo twin(double x)
{
    ScreenInfo s;
    s.identity = {u"Dell U2720Q"_s, u"DEL"_s, u"41308"_s, u"123"_s};
    s.frame = Rect {x, 0, 1920, 1080};
    return s;
}
} // namespace

void tst_ScreenIdentity::subsetKeepsTheKeysOfTheFullList()
{
    // The first twin is filtered out of the usable screens (mirrored, say): the second keeps "@2",
    // the same key the settings window shows for it.
    const QList<ScreenInfo> all {twin(0), twin(1920)};
    const QStringList keys = ScreenIdentity::keys({twin(1920)}, all);
    QCOMPARE(keys, QStringList {u"Dell U2720Q#DEL-41308-123@2"_s});
    QCOMPARE(ScreenIdentity::keys(all, all), ScreenIdentity::uniqueKeys(all));
}

void tst_ScreenIdentity::screenOutsideTheListGetsTheNextKey()
{
    const QList<ScreenInfo> all {twin(0)};
    QCOMPARE(ScreenIdentity::keys({twin(5000)}, all), QStringList {u"Dell U2720Q#DEL-41308-123@2"_s});
}

QTEST_GUILESS_MAIN(tst_ScreenIdentity)
#include "tst_ScreenIdentity.moc"
