#include "app/Shell/ScreenIdentity.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ScreenIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twinsAreNumberedInListOrder();
    void keysAreComputedPerList();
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

void tst_ScreenIdentity::twinsAreNumberedInListOrder()
{
    QCOMPARE(ScreenIdentity::uniqueKeys({twin(0), twin(1920), twin(3840)}),
        (QStringList {u"Dell U2720Q#DEL-41308-123"_s, u"Dell U2720Q#DEL-41308-123@2"_s,
            u"Dell U2720Q#DEL-41308-123@3"_s}));
}

void tst_ScreenIdentity::keysAreComputedPerList()
{
    // Once the first twin is gone (unplugged, or left out of the usable screens), the other one has
    // the plain key in that list.
    QCOMPARE(ScreenIdentity::uniqueKeys({twin(1920)}), QStringList {u"Dell U2720Q#DEL-41308-123"_s});
}

QTEST_GUILESS_MAIN(tst_ScreenIdentity)
#include "tst_ScreenIdentity.moc"
