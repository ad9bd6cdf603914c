#pragma once

// The systemd journal, under the identifier "app.orvi" with the category as its own field.

#include "platform/SystemLog.hpp"

namespace orvi {

class JournaldSystemLog final : public SystemLog {
public:
    void write(SystemLogLevel level, const QString &category, const QString &message) override;
};

} // namespace orvi
