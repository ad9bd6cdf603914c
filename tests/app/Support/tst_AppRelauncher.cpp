#include "app/Support/AppRelauncher.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_AppRelauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsTheProgramAgainAfterThisOneEnds();
};

void tst_AppRelauncher::startsTheProgramAgainAfterThisOneEnds()
{
    QTemporaryDir dir;
    // A path with a space and a quote: it travels as a parameter, never inside the script.
    const QString program = dir.path() + u"/my \"orvi\""_s;
    const QString marker = dir.path() + u"/started"_s;
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    int terminated = 0;
    AppRelauncher::relaunch(program, [&] { ++terminated; });
    QCOMPARE(terminated, 1);
    QVERIFY(!QFile::exists(marker)); // not before the wait
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10'000);
}

QTEST_GUILESS_MAIN(tst_AppRelauncher)
#include "tst_AppRelauncher.moc"
