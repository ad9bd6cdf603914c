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
    // Each row names a program to replace with a failing script, the exit code and stderr line it
    // uses, and the phrase the failure text must contain for the stage at which it ended.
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
        // The fake program lives in a temporary directory put first on PATH, so VirtualDisplay
        // runs it instead of the real one.
        QTemporaryDir bin;
        QFile fake(bin.filePath(program));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // The script prints the message on standard error and exits with the row's code. For
        // example, "openbox: cannot open the config" with exit 3 means the failure text must then
        // contain "exit status 3".
        fake.write(QStringLiteral("#!/bin/sh\necho '%1' >&2\nexit %2\n").arg(message).arg(exitCode).toUtf8());
        fake.close();
        // Owner read and execute only; without the execute bit the shell could not start the
        // script.
        fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        VirtualDisplay display;
        // The display's start has already failed against the fake during construction, so PATH is
        // restored before the checks and later rows see the original.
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
        // A ready display exports its name as DISPLAY and selects Qt's xcb platform, so Qt clients
        // started later connect to it.
        QCOMPARE(qgetenv("DISPLAY"), QByteArray(display.name().c_str()));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        xcb_connection_t *c = xcb_connect(display.name().c_str(), nullptr);
        QVERIFY(!xcb_connection_has_error(c));
        // sizeof counts the terminating null, hence the minus one. only_if_exists is 1, so the
        // reply is NONE if no client ever named the atom.
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t *atom
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        QVERIFY(atom && atom->atom != XCB_ATOM_NONE);
        xcb_get_property_reply_t *wm = xcb_get_property_reply(c,
            xcb_get_property(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, atom->atom,
                XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        // An EWMH manager sets this root property to one 32-bit window id, a value length of 4
        // bytes. A missing reply or property gives 0 and fails the comparison.
        const int length = wm ? xcb_get_property_value_length(wm) : 0;
        // xcb replies are malloc'd and released with free, which also accepts a null reply.
        free(wm);
        free(atom);
        xcb_disconnect(c);
        QCOMPARE(length, 4);
    }

    // openbox announces itself before its loop runs; a window mapped in between was never shown.
    // The gap is short, so each of several starts maps a window at once.
    void windowMappedAtOnceIsShown()
    {
        // Each display is scoped to one iteration, so every round starts a new server and window
        // manager.
        for (int start = 0; start < 8; ++start) {
            VirtualDisplay display;
            QVERIFY2(display.isReady(), display.failure().c_str());
            xcb_connection_t *c = xcb_connect(display.name().c_str(), nullptr);
            QVERIFY(!xcb_connection_has_error(c));
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            const xcb_window_t window = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 10, 10, 200, 100, 0,
                XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_map_window(c, window);
            xcb_flush(c);
            // Queried afresh each time QTRY polls it; the reply is freed on every call, including
            // when it is null.
            const auto viewable = [&] {
                xcb_get_window_attributes_reply_t *a
                    = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
                const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
                free(a);
                return shown;
            };
            // Polls for up to 30 seconds before failing with the round's number.
            QTRY_VERIFY2_WITH_TIMEOUT(viewable(),
                qPrintable(QStringLiteral("start %1: the window stayed unmapped, never managed").arg(start)),
                30'000);
            // openbox lists it, and it alone: nothing of the display's own start is left.
            QTRY_COMPARE_WITH_TIMEOUT(clientList(c, root), QList<xcb_window_t> {window}, 30'000);
            xcb_disconnect(c);
        }
    }

private:
    static QList<xcb_window_t> clientList(xcb_connection_t *c, xcb_window_t root)
    {
        const char name[] = "_NET_CLIENT_LIST";
        // only_if_exists is 0 here, so the atom is created even before any manager has published
        // the list.
        xcb_intern_atom_reply_t *atom
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        QList<xcb_window_t> windows;
        // Asks for at most 64 32-bit items of type WINDOW.
        xcb_get_property_reply_t *p = atom
            ? xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 64), nullptr)
            : nullptr;
        // Only format-32 data is read as window ids. The byte length divided by 4 gives the count,
        // so 8 bytes means two windows.
        if (p && p->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(p));
            for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i)
                windows.append(ids[i]);
        }
        free(p);
        free(atom);
        return windows;
    }
};

QTEST_GUILESS_MAIN(tst_VirtualDisplay)
#include "tst_VirtualDisplay.moc"
