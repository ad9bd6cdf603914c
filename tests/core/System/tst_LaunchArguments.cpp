#include "core/System/LaunchArguments.hpp"

#include <QTest>

using namespace orvi;

Q_DECLARE_METATYPE(orvi::LaunchRequest)

class tst_LaunchArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void request_data();
    void request();
};

void tst_LaunchArguments::request_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<LaunchRequest>("request");
    QTest::newRow("plain start") << QList<QByteArray> {"/usr/bin/orvi"} << LaunchRequest::open;
    QTest::newRow("toggle") << QList<QByteArray> {"/usr/bin/orvi", "--toggle"} << LaunchRequest::toggle;
    QTest::newRow("after Qt's own") << QList<QByteArray> {"orvi", "-platform", "xcb", "--toggle"}
                                    << LaunchRequest::toggle;
    QTest::newRow("the program's own name") << QList<QByteArray> {"--toggle"} << LaunchRequest::open;
    QTest::newRow("with a value") << QList<QByteArray> {"orvi", "--toggle=1"} << LaunchRequest::open;
    QTest::newRow("without dashes") << QList<QByteArray> {"orvi", "toggle"} << LaunchRequest::open;
    QTest::newRow("nothing at all") << QList<QByteArray> {} << LaunchRequest::open;
}

void tst_LaunchArguments::request()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(LaunchRequest, request);
    QCOMPARE(LaunchArguments::request(arguments), request);
}

QTEST_GUILESS_MAIN(tst_LaunchArguments)
#include "tst_LaunchArguments.moc"
