#pragma once

// The system's log, where every diagnostics line is mirrored.

#include <QString>

namespace orvi {

// Debug lines are kept only where the system log is asked for them.
enum class SystemLogLevel { debug, info, error, fault };

class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(SystemLogLevel level, const QString &category, const QString &message) = 0;
};

} // namespace orvi
