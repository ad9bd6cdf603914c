#pragma once

// The system's log, where every diagnostics line is mirrored.

#include <QString>

namespace orvi {

enum class SystemLogLevel { info, error, fault };

class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(SystemLogLevel level, const QString &category, const QString &message) = 0;
};

} // namespace orvi
