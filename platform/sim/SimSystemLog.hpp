#pragma once

// A system log that keeps what it is given, for tests to read.

#include "platform/SystemLog.hpp"

#include <QList>

namespace orvi {

class SimSystemLog final : public SystemLog {
public:
    struct Entry {
        SystemLogLevel level;
        QString category;
        QString message;
        friend bool operator==(const Entry &, const Entry &) = default;
    };
    void write(SystemLogLevel level, const QString &category, const QString &message) override
    {
        m_entries.append({level, category, message});
    }
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace orvi
