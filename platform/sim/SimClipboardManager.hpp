#pragma once

// A clipboard manager for tests: absent, or present and answering when the test says.

#include "platform/ClipboardManager.hpp"

#include <QList>

namespace orvi {

class SimClipboardManager final : public ClipboardManager {
public:
    bool present = false;

    void handOver(std::function<void(bool)> done) override
    {
        ++handOvers;
        if (!present)
            return done(false);
        m_pending.append(std::move(done));
    }
    // The manager answers the oldest hand-over; false when none waits.
    bool answer(bool taken)
    {
        if (m_pending.isEmpty())
            return false;
        m_pending.takeFirst()(taken);
        return true;
    }
    qsizetype waiting() const { return m_pending.size(); }
    int handOvers = 0;

private:
    QList<std::function<void(bool)>> m_pending;
};

} // namespace orvi
