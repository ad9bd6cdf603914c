#pragma once

// The clipboard change counts of Orvi's own writes, so that the history neither records nor
// counts them. Keeps the newest `capacity` marks.

#include <QList>

namespace orvi {

class SelfWriteGuard {
public:
    explicit SelfWriteGuard(qsizetype capacity = 8)
        : m_capacity(std::max<qsizetype>(1, capacity))
    {
    }

    void mark(qint64 changeCount)
    {
        m_marked.append(changeCount);
        if (m_marked.size() > m_capacity)
            m_marked.remove(0, m_marked.size() - m_capacity);
    }
    // Removes the first mark of this count; false when there is none.
    bool consume(qint64 changeCount) { return m_marked.removeOne(changeCount); }
    qsizetype pendingCount() const { return m_marked.size(); }

private:
    QList<qint64> m_marked; // oldest first
    qsizetype m_capacity;
};

} // namespace orvi
