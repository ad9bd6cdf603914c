/*
 * Tests an autostart login item that writes a desktop-entry file into a given folder to start a
 * given executable. Each test builds the item over a fresh temporary directory, calls registerItem
 * or unregisterItem, and then checks status() against what is on disk. The data-driven status
 * cases edit the written file by hand after registration, so status is read back from the entry
 * rather than remembered by the item. A separate table pins the exact quoting that the static
 * execValue applies to a program path.
 */
#include "platform/linux/XdgAutostartLoginItem.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_XdgAutostartLoginItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerWritesAnEntryThatStartsOrvi();
    void statusFollowsTheEntry_data();
    void statusFollowsTheEntry();
    void unregisterRemovesOnlyOurEntry();
    void unwritableFolderIsAReportedFailure();
    void execValueQuoting_data();
    void execValueQuoting();

private:
    // The running test binary gives a path that exists; the notFound case uses a path under a
    // folder that was never created.
    QString executable() const { return QCoreApplication::applicationFilePath(); }
};

void tst_XdgAutostartLoginItem::registerWritesAnEntryThatStartsOrvi()
{
    QTemporaryDir home;
    // The autostart subfolder does not exist yet, so a successful registerItem shows that the item
    // creates the folder itself.
    const QString folder = home.path() + u"/autostart"_s;
    XdgAutostartLoginItem item(folder, executable());
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);
    QFile entry(folder + u"/app.orvi.Orvi.desktop"_s);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY(text.startsWith(u"[Desktop Entry]\n"_s));
    QVERIFY(text.contains(u"\nType=Application\n"_s));
    // The file name, the Icon value and the Exec quoting checked here must match what execValue
    // and status() expect.
    QVERIFY(text.contains(u"\nExec=\"%1\"\n"_s.arg(executable())));
    QVERIFY(text.contains(u"\nIcon=app.orvi.Orvi\n"_s));
    // Registering again keeps one entry.
    QVERIFY(item.registerItem());
    QCOMPARE(item.status(), LoginItemStatus::enabled);
}

void tst_XdgAutostartLoginItem::statusFollowsTheEntry_data()
{
    QTest::addColumn<QByteArray>("extraLine");
    QTest::addColumn<bool>("executableExists");
    QTest::addColumn<LoginItemStatus>("status");
    // Each row after "plain" changes the registered entry by adding one line, or by replacing the
    // Exec line.
    QTest::newRow("plain") << QByteArray() << true << LoginItemStatus::enabled;
    QTest::newRow("hidden by the user")
        << QByteArray("Hidden=true") << true << LoginItemStatus::notRegistered;
    QTest::newRow("switched off in the desktop's settings")
        << QByteArray("X-GNOME-Autostart-enabled=false") << true << LoginItemStatus::notRegistered;
    // Only the executable path differs here; the entry is left as written, yet status reports
    // notFound.
    QTest::newRow("program moved away") << QByteArray() << false << LoginItemStatus::notFound;
    // A different Exec value makes the entry belong to another program, so status reports
    // notRegistered rather than enabled.
    QTest::newRow("entry of another copy of Orvi")
        << QByteArray("Exec=\"/home/ana/orvi/build/dev/bin/orvi\"") << true << LoginItemStatus::notRegistered;
}

void tst_XdgAutostartLoginItem::statusFollowsTheEntry()
{
    QFETCH(QByteArray, extraLine);
    QFETCH(bool, executableExists);
    QFETCH(LoginItemStatus, status);
    QTemporaryDir home;
    // When executableExists is false, registerItem still succeeds, so writing the entry does not
    // require the program to exist.
    XdgAutostartLoginItem item(home.path(), executableExists ? executable() : home.path() + u"/gone/orvi"_s);
    QVERIFY(item.registerItem());
    if (!extraLine.isEmpty()) {
        QFile entry(item.entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QByteArray text = entry.readAll();
        // Closing lets the same QFile be reopened for writing below; the Exec branch replaces only
        // the span from "Exec=" up to its newline, which keeps the line break.
        entry.close();
        // An Exec line takes the place of the entry's own.
        if (extraLine.startsWith("Exec="))
            text.replace(text.mid(text.indexOf("Exec="),
                             text.indexOf('\n', text.indexOf("Exec=")) - text.indexOf("Exec=")),
                extraLine);
        else
            text += extraLine + '\n';
        // Truncate drops the old bytes, so the edited text becomes the whole entry.
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write(text);
    }
    // status() reads the entry edited outside the item, so changes on disk are seen without
    // registering again.
    QCOMPARE(item.status(), status);
}

void tst_XdgAutostartLoginItem::unregisterRemovesOnlyOurEntry()
{
    QTemporaryDir home;
    QFile other(home.path() + u"/other.desktop"_s);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    XdgAutostartLoginItem item(home.path(), executable());
    // Unregistering when no entry exists still reports success.
    QVERIFY(item.unregisterItem()); // nothing registered: nothing to do
    QVERIFY(item.registerItem());
    QVERIFY(item.unregisterItem());
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    QVERIFY(!QFile::exists(item.entryPath()));
    // The unrelated desktop file in the same folder survives, so unregister deletes only entryPath
    // and not the folder's contents.
    QVERIFY(other.exists());
}

void tst_XdgAutostartLoginItem::unwritableFolderIsAReportedFailure()
{
    QTemporaryDir home;
    // A file where the folder should be.
    QFile blocker(home.path() + u"/config"_s);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file named config sits where a folder is needed, so config/autostart cannot be
    // created.
    XdgAutostartLoginItem item(blocker.fileName() + u"/autostart"_s, executable());
    const auto result = item.registerItem();
    QVERIFY(!result);
    // On failure the result is false and carries a non-empty error message.
    QVERIFY(!result.error().isEmpty());
    QCOMPARE(item.status(), LoginItemStatus::notRegistered);
}

void tst_XdgAutostartLoginItem::execValueQuoting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << u"/usr/bin/orvi"_s << u"\"/usr/bin/orvi\""_s;
    QTest::newRow("space") << u"/opt/my apps/orvi"_s << u"\"/opt/my apps/orvi\""_s;
    // In the expected values, each quote and each dollar sign gains two backslashes in front of
    // it, and each backslash becomes four. For example, /opt/a\b/orvi gives "/opt/a\\\\b/orvi".
    QTest::newRow("quote and dollar") << u"/opt/a\"b$c/orvi"_s << u"\"/opt/a\\\\\"b\\\\$c/orvi\""_s;
    QTest::newRow("backslash") << u"/opt/a\\b/orvi"_s << u"\"/opt/a\\\\\\\\b/orvi\""_s;
}

void tst_XdgAutostartLoginItem::execValueQuoting()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    // execValue is static, so quoting is tested without any folder or entry.
    QCOMPARE(XdgAutostartLoginItem::execValue(path), exec);
}

QTEST_GUILESS_MAIN(tst_XdgAutostartLoginItem)
#include "tst_XdgAutostartLoginItem.moc"
