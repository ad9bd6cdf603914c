/*
 * Checks RelaunchCommand, which builds a /bin/sh argument list that waits and then execs the
 * program again. The delay is clamped and written with one decimal and a dot whatever the locale.
 * The program path goes in as positional parameter $1 after a fixed $0 name and is never spliced
 * into the script text.
 */
#include "core/System/RelaunchCommand.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_RelaunchCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void delay_data();
    void delay();
    void pathStaysAParameter_data();
    void pathStaysAParameter();
};

void tst_RelaunchCommand::delay_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("script");
    QTest::newRow("0.8") << 0.8 << u"sleep 0.8; exec \"$1\""_s;
    // Zero and negatives are raised to 0.1; values above 5, NaN and infinity all become 5.0.
    QTest::newRow("0 raised") << 0.0 << u"sleep 0.1; exec \"$1\""_s;
    QTest::newRow("negative raised") << -3.0 << u"sleep 0.1; exec \"$1\""_s;
    QTest::newRow("12 lowered") << 12.0 << u"sleep 5.0; exec \"$1\""_s;
    QTest::newRow("whole number") << 2.0 << u"sleep 2.0; exec \"$1\""_s;
    // One decimal is kept, so 1.26 rounds to 1.3, and a whole 2 is written 2.0.
    QTest::newRow("rounded") << 1.26 << u"sleep 1.3; exec \"$1\""_s;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << u"sleep 5.0; exec \"$1\""_s;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"sleep 5.0; exec \"$1\""_s;
}

// Runs under pt_BR, whose decimal comma would make "sleep 0,8" fail in the shell.
void tst_RelaunchCommand::delay()
{
    QFETCH(double, seconds);
    QFETCH(QString, script);
    const QStringList args = RelaunchCommand::arguments(u"/opt/orvi/bin/orvi"_s, seconds);
    // The order is -c and the script, then orvi-relaunch as $0, then the path as $1.
    QCOMPARE(args, (QStringList {u"-c"_s, script, u"orvi-relaunch"_s, u"/opt/orvi/bin/orvi"_s}));
    QCOMPARE(RelaunchCommand::executable, u"/bin/sh"_s);
}

void tst_RelaunchCommand::pathStaysAParameter_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("spaces") << u"/home/ana/Meus Apps/orvi"_s;
    // Quotes, semicolons and command substitutions must reach the fourth argument unchanged while
    // the script stays the same, so the shell only sees them as the value of $1.
    QTest::newRow("quotes and shell") << u"/tmp/a\"; rm -rf ~; echo \"$(id)`id`'"_s;
}

void tst_RelaunchCommand::pathStaysAParameter()
{
    QFETCH(QString, path);
    const QStringList args = RelaunchCommand::arguments(path, 0.8);
    QCOMPARE(args.size(), 4);
    QCOMPARE(args.at(3), path);
    QCOMPARE(args.at(1), u"sleep 0.8; exec \"$1\""_s);
}

QTEST_GUILESS_MAIN(tst_RelaunchCommand)
#include "tst_RelaunchCommand.moc"
