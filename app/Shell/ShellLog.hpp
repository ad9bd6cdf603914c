#pragma once

// The shell's lines in the diagnostics log: every part of the shell writes under one category.

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QString>

namespace orvi::ShellLog {

inline void write(const QString &message)
{
    OrviLog::shared().log(QStringLiteral("casca"), message);
}

} // namespace orvi::ShellLog
