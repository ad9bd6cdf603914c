/*
 * Tests how an application id is read from an environment block of NUL-separated NAME=value
 * entries, or from an executable path. FLATPAK_ID wins over the launched desktop file even when it
 * comes later. A desktop file gives its base name without ".desktop", and names must match whole,
 * so XFLATPAK_ID is ignored.
 */
#include "core/Pasteboard/ApplicationIdentity.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ApplicationIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromEnvironment_data();
    void fromEnvironment();
    void fromExecutable();
};

void tst_ApplicationIdentity::fromEnvironment_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("id");
    // The explicit size keeps the embedded and trailing NULs, where the pointer-only constructor
    // would stop at the first one.
    QTest::newRow("flatpak wins") << QByteArray(
        "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/a.desktop\0"
        "FLATPAK_ID=com.bitwarden.desktop\0",
        93) << u"com.bitwarden.desktop"_s;
    QTest::newRow("desktop file") << QByteArray(
        "HOME=/home/ana\0GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/"
        "org.keepassxc.KeePassXC.desktop\0",
        97) << u"org.keepassxc.KeePassXC"_s;
    QTest::newRow("neither") << QByteArray("HOME=/home/ana\0PATH=/usr/bin\0", 29) << QString();
    QTest::newRow("look-alike name") << QByteArray("XFLATPAK_ID=evil\0", 17) << QString();
}

void tst_ApplicationIdentity::fromEnvironment()
{
    QFETCH(QByteArray, environment);
    QFETCH(QString, id);
    QCOMPARE(ApplicationIdentity::fromEnvironment(environment), id);
}

void tst_ApplicationIdentity::fromExecutable()
{
    // The executable's id is its file name, and an empty path gives an empty id.
    QCOMPARE(ApplicationIdentity::fromExecutable(u"/usr/bin/keepassxc"_s), u"keepassxc"_s);
    QCOMPARE(ApplicationIdentity::fromExecutable(QString()), QString());
}

QTEST_GUILESS_MAIN(tst_ApplicationIdentity)
#include "tst_ApplicationIdentity.moc"
