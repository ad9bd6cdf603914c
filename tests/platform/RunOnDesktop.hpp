#pragma once

#include "harness/VirtualDisplay.hpp"

#include <QCoreApplication>
#include <QTest>

// Runs the test class on a private desktop (Xvfb and openbox), Qt on xcb, with App as its application
// (a QGuiApplication where the test needs windows or the clipboard).
template <typename Test, typename App = QCoreApplication> int runOnDesktop(int argc, char *argv[])
{
    orvi::VirtualDisplay display;
    if (!display.isReady()) {
        qWarning("%s", display.failure().c_str());
        return 1;
    }
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
