#pragma once

// The dialogs program's windows on the test's X display, found and answered with xdotool.

#include "RunOnDesktop.hpp"

#include <QProcess>
#include <QStringList>
#include <QTest>

namespace DialogWindows {

// A tool's output, trimmed.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(10'000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The shown windows whose WM_CLASS instance is "orvi" and whose title is `title`.
inline QStringList shown(const QString &title)
{
    QStringList windows;
    const QString found = run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
            QStringLiteral("^orvi$")});
    for (const QString &window : found.split(u'\n', Qt::SkipEmptyParts))
        if (run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}) == title)
            windows.append(window);
    return windows;
}

inline QString active()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
}

// Sends keys, or types text, to the window that has the focus.
inline bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Programs that fail the way a broken install would, with the warning each leaves: rows of a
// `_data()` table whose program column is named `programColumn`.
inline void addFailingPrograms(const char *programColumn)
{
    QTest::addColumn<QString>(programColumn);
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/orvi-dialogs")
                             << QStringLiteral("^dialogs program not started: ");
    QTest::newRow("no answer") << QStringLiteral(
        "/bin/true") << QStringLiteral("^dialogs program ended without an answer \\(exit code 0\\)$");
    QTest::newRow("failed") << QStringLiteral("/bin/false")
                            << QStringLiteral("^dialogs program ended without an answer \\(exit code 1\\)$");
}

} // namespace DialogWindows
