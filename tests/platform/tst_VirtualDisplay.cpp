// The tests' and benchmarks' private display: a start that fails names the program, how it ended and
// what it printed; one that works is a managed desktop.
#include "harness/VirtualDisplay.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace orvi;

class tst_VirtualDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedStartSaysWhy_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("what");
        QTest::newRow("Xvfb ends") << "Xvfb" << 1 << "Xvfb: no screens here"
                                   << "Xvfb ended before it gave a display number";
        QTest::newRow("openbox ends") << "openbox" << 3 << "openbox: cannot open the config"
                                      << "openbox ended before it managed";
    }
    void failedStartSaysWhy()
    {
        QFETCH(QString, program);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QString, what);
        QTemporaryDir bin;
        QFile fake(bin.filePath(program));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(QStringLiteral("#!/bin/sh\necho '%1' >&2\nexit %2\n").arg(message).arg(exitCode).toUtf8());
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        VirtualDisplay display;
        qputenv("PATH", path);

        QVERIFY(!display.isReady());
        const QString failure = QString::fromStdString(display.failure());
        QVERIFY2(failure.contains(what), qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("exit status %1").arg(exitCode)), qPrintable(failure));
        QVERIFY2(failure.contains(message), qPrintable(failure));
    }

    void startedDisplayIsManaged()
    {
        VirtualDisplay display;
        QVERIFY2(display.isReady(), display.failure().c_str());
        QCOMPARE(qgetenv("DISPLAY"), QByteArray(display.name().c_str()));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        xcb_connection_t *c = xcb_connect(display.name().c_str(), nullptr);
        QVERIFY(!xcb_connection_has_error(c));
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t *atom
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        QVERIFY(atom && atom->atom != XCB_ATOM_NONE);
        xcb_get_property_reply_t *wm = xcb_get_property_reply(c,
            xcb_get_property(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, atom->atom,
                XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const int length = wm ? xcb_get_property_value_length(wm) : 0;
        free(wm);
        free(atom);
        xcb_disconnect(c);
        QCOMPARE(length, 4);
    }
};

QTEST_GUILESS_MAIN(tst_VirtualDisplay)
#include "tst_VirtualDisplay.moc"
