#pragma once

// The desktop's services for tests: the state is scripted; answers wait until the test releases
// them, so a page can be seen while it checks.

#include "platform/DesktopServices.hpp"

#include <QList>

namespace orvi {

class SimDesktopServices final : public DesktopServices {
public:
    void probe(std::function<void(const DesktopServicesState &)> done) override
    {
        ++probes;
        m_waiting.append(std::move(done));
    }

    // Answers every probe asked so far with `state`.
    void answer()
    {
        const QList<std::function<void(const DesktopServicesState &)>> waiting = std::exchange(m_waiting, {});
        for (const auto &done : waiting)
            done(state);
    }
    // Answers the probe asked `index`-th among those still waiting.
    void answerOne(qsizetype index) { m_waiting.takeAt(index)(state); }
    qsizetype waiting() const { return m_waiting.size(); }

    DesktopServicesState state;
    int probes = 0;

private:
    QList<std::function<void(const DesktopServicesState &)>> m_waiting;
};

} // namespace orvi
