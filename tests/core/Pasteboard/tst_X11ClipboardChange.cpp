/*
 * Tests the rule for counting an X11 clipboard owner change as a new copy. A change counts unless
 * it happens beside a Wayland reader and its owner has no named process.
 */
#include "core/Pasteboard/X11ClipboardChange.hpp"

#include <QTest>

using namespace orvi;

class tst_X11ClipboardChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
};

void tst_X11ClipboardChange::counts_data()
{
    QTest::addColumn<bool>("besideWaylandReader");
    QTest::addColumn<bool>("ownerNamed");
    QTest::addColumn<bool>("counts");

    QTest::newRow("beside the reader: the compositor's mirror, or xclip") << true << false << false;
    QTest::newRow("beside the reader: an X11 program with its process") << true << true << true;
    QTest::newRow("no reader: the compositor's mirror is the only news of a Wayland copy")
        << false << false << true;
    QTest::newRow("no reader: an X11 program") << false << true << true;
}

void tst_X11ClipboardChange::counts()
{
    QFETCH(bool, besideWaylandReader);
    QFETCH(bool, ownerNamed);
    QFETCH(bool, counts);
    QCOMPARE(X11ClipboardChange::counts(besideWaylandReader, ownerNamed), counts);
}

QTEST_APPLESS_MAIN(tst_X11ClipboardChange)
#include "tst_X11ClipboardChange.moc"
