/*
 * Checks QtPlatformArguments, which takes argc, argv and the QT_QPA_PLATFORM value and yields the
 * argument list Qt should start with. -platform xcb is appended only when no platform was chosen,
 * either by the variable or on the command line. The object exposes both a QList and a C-style
 * argc/argv pair, which must agree item for item.
 */
#include "core/System/QtPlatformArguments.hpp"

#include <QTest>

using namespace orvi;

using Arguments = QList<QByteArray>;

class tst_QtPlatformArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arguments_data();
    void arguments();
};

void tst_QtPlatformArguments::arguments_data()
{
    QTest::addColumn<Arguments>("given");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<Arguments>("started");

    QTest::newRow("nothing chosen: xcb")
        << Arguments {"orvi"} << QByteArray() << Arguments {"orvi", "-platform", "xcb"};
    // A value of only blanks is treated as unset.
    QTest::newRow("an empty QT_QPA_PLATFORM counts as none")
        << Arguments {"orvi"} << QByteArray(" ") << Arguments {"orvi", "-platform", "xcb"};
    QTest::newRow("QT_QPA_PLATFORM chosen")
        << Arguments {"orvi"} << QByteArray("wayland") << Arguments {"orvi"};
    QTest::newRow("offscreen for tests")
        << Arguments {"orvi", "--x"} << QByteArray("offscreen") << Arguments {"orvi", "--x"};
    QTest::newRow("-platform given") << Arguments {"orvi", "-platform", "wayland"} << QByteArray()
                                     << Arguments {"orvi", "-platform", "wayland"};
    // Both the -platform and the --platform= forms count as a choice already made.
    QTest::newRow("--platform=… given") << Arguments {"orvi", "--platform=offscreen"} << QByteArray()
                                        << Arguments {"orvi", "--platform=offscreen"};
    QTest::newRow("other arguments kept in order")
        << Arguments {"orvi", "-a", "b"} << QByteArray() << Arguments {"orvi", "-a", "b", "-platform", "xcb"};
}

void tst_QtPlatformArguments::arguments()
{
    QFETCH(Arguments, given);
    QFETCH(QByteArray, chosen);
    QFETCH(Arguments, started);

    // argv points into the QByteArrays of given, which live until the test ends.
    std::vector<char *> argv;
    for (QByteArray &a : given)
        argv.push_back(a.data());
    QtPlatformArguments args(int(argv.size()), argv.data(), chosen);

    QCOMPARE(args.arguments(), started);
    QCOMPARE(args.argc(), int(started.size()));
    for (int i = 0; i < args.argc(); ++i)
        QCOMPARE(QByteArray(args.argv()[i]), started[i]);
    // Like the argv that main receives, the array holds argc entries followed by a null pointer.
    QCOMPARE(args.argv()[args.argc()], nullptr);
}

QTEST_APPLESS_MAIN(tst_QtPlatformArguments)
#include "tst_QtPlatformArguments.moc"
