/*
 * Checks LaunchArguments. request reads the raw argv bytes and picks open or toggle. toggleCommand
 * builds the shell command that sends the toggle. request must skip argv[0] and accept nothing but
 * the exact --toggle word. toggleCommand uses the bare file name only when the PATH lookup
 * resolves to this same program.
 */
#include "core/System/LaunchArguments.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers the enum so a QTest data column can hold it.
Q_DECLARE_METATYPE(orvi::LaunchRequest)

class tst_LaunchArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void request_data();
    void request();
    void toggleCommand_data();
    void toggleCommand();
};

void tst_LaunchArguments::request_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<LaunchRequest>("request");
    QTest::newRow("plain start") << QList<QByteArray> {"/usr/bin/orvi"} << LaunchRequest::open;
    QTest::newRow("toggle") << QList<QByteArray> {"/usr/bin/orvi", "--toggle"} << LaunchRequest::toggle;
    // Qt's own -platform option before --toggle does not hide it; the flag is found anywhere after
    // the first item.
    QTest::newRow("after Qt's own") << QList<QByteArray> {"orvi", "-platform", "xcb", "--toggle"}
                                    << LaunchRequest::toggle;
    // The first item is the program name, so --toggle there is not read as a request.
    QTest::newRow("the program's own name") << QList<QByteArray> {"--toggle"} << LaunchRequest::open;
    // Only the exact word counts, so --toggle=1 and a bare toggle both open.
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

void tst_LaunchArguments::toggleCommand_data()
{
    QTest::addColumn<QString>("program");
    // What the PATH finds by the program's file name, links resolved.
    QTest::addColumn<QString>("programOnPath");
    QTest::addColumn<QString>("command");
    // The bare name is used only when the PATH lookup gives back the same path as the running
    // program.
    QTest::newRow("found on the PATH") << u"/usr/bin/orvi"_s << u"/usr/bin/orvi"_s << u"orvi --toggle"_s;
    QTest::newRow("not on the PATH") << u"/home/ana/.local/bin/orvi"_s << QString()
                                     << u"/home/ana/.local/bin/orvi --toggle"_s;
    // When the PATH resolves to a different copy, the full path is kept so the toggle reaches this
    // one.
    QTest::newRow("the PATH finds another orvi")
        << u"/home/ana/src/orvi/build/dev/bin/orvi"_s << u"/usr/bin/orvi"_s
        << u"/home/ana/src/orvi/build/dev/bin/orvi --toggle"_s;
    QTest::newRow("a path a shell would split")
        << u"/home/ana/Meus Programas/orvi"_s << QString() << u"'/home/ana/Meus Programas/orvi' --toggle"_s;
    // Even when found on the PATH, a file name with a space is single-quoted.
    QTest::newRow("a name a shell would split")
        << u"/opt/o rvi"_s << u"/opt/o rvi"_s << u"'o rvi' --toggle"_s;
}

void tst_LaunchArguments::toggleCommand()
{
    QFETCH(QString, program);
    QFETCH(QString, programOnPath);
    QFETCH(QString, command);
    QCOMPARE(LaunchArguments::toggleCommand(program, programOnPath), command);
}

QTEST_GUILESS_MAIN(tst_LaunchArguments)
#include "tst_LaunchArguments.moc"
