/*
 * Checks ScreenKeys::uniqueKeys, which turns each screen's identity fields into a key, in input
 * order. Identical screens are told apart by their order of appearance.
 */
#include "core/Shell/ScreenKeys.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ScreenKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
};

namespace {
// Fields are name, manufacturer, model and serial. The first screen lacks a serial and the last
// has only a name.
const ScreenIdentityFields kLaptop {u"eDP-1"_s, u"BOE"_s, u"0x0bca"_s, QString()};
const ScreenIdentityFields kTwinA {u"Dell U2720Q"_s, u"DEL"_s, u"41308"_s, u"123"_s};
const ScreenIdentityFields kBare {u"VIRTUAL1"_s, QString(), QString(), QString()};
} // namespace

void tst_ScreenKeys::keys_data()
{
    QTest::addColumn<QList<ScreenIdentityFields>>("screens");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QList<ScreenIdentityFields> {} << QStringList {};
    // The key is name#manufacturer-model-serial, and an empty serial still leaves its trailing
    // dash. With no identity at all the name stands alone.
    QTest::newRow("name and identity") << QList {kLaptop} << QStringList {u"eDP-1#BOE-0x0bca-"_s};
    QTest::newRow("no identity: the name alone") << QList {kBare} << QStringList {u"VIRTUAL1"_s};
    // Repeats get @n by occurrence: the second copy gets @2 and the third @3, while the first
    // stays bare. A different screen between them does not shift the count.
    QTest::newRow("identical twins") << QList {kTwinA, kLaptop, kTwinA, kTwinA}
                                     << QStringList {u"Dell U2720Q#DEL-41308-123"_s, u"eDP-1#BOE-0x0bca-"_s,
                                            u"Dell U2720Q#DEL-41308-123@2"_s,
                                            u"Dell U2720Q#DEL-41308-123@3"_s};
    // The twin that remains takes the bare key whichever unit it is, so a twin's key depends on
    // its position in the list.
    QTest::newRow("after the first twin is unplugged")
        << QList {kLaptop, kTwinA} << QStringList {u"eDP-1#BOE-0x0bca-"_s, u"Dell U2720Q#DEL-41308-123"_s};
    // A differing serial already makes the keys distinct, so no suffix is added.
    QTest::newRow("same name, other serial")
        << QList {kTwinA, ScreenIdentityFields {kTwinA.name, kTwinA.manufacturer, kTwinA.model, u"124"_s}}
        << QStringList {u"Dell U2720Q#DEL-41308-123"_s, u"Dell U2720Q#DEL-41308-124"_s};
}

void tst_ScreenKeys::keys()
{
    QFETCH(QList<ScreenIdentityFields>, screens);
    QFETCH(QStringList, expected);
    QCOMPARE(ScreenKeys::uniqueKeys(screens), expected);
}

QTEST_GUILESS_MAIN(tst_ScreenKeys)
#include "tst_ScreenKeys.moc"
