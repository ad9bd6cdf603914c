#pragma once

// Starts Orvi again as a new process after a short wait, then ends this one: some grants only
// apply to a process started after them.

#include <QString>
#include <functional>

namespace orvi::AppRelauncher {

// Starts the detached shell that waits 0.8 s and runs `executablePath`; on success calls
// `terminate`. A shell that cannot start is logged and this process keeps running.
void relaunch(const QString &executablePath, const std::function<void()> &terminate);

} // namespace orvi::AppRelauncher
