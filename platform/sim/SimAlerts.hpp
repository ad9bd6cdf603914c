#pragma once

// Alerts for tests: each shown alert waits until the test answers it.

#include "platform/Alerts.hpp"

#include <QList>

namespace orvi {

class SimAlerts final : public Alerts {
public:
    void show(const AlertRequest &request, std::function<void(AlertAnswer)> done) override
    {
        m_shown.append(request);
        m_pending.append(std::move(done));
    }
    // Answers the oldest open alert with `button`; false when none is open.
    bool answer(int button) { return finish(button); }
    // The oldest open alert could not be shown, for `why`; false when none is open.
    bool fail(const QString &why) { return finish(std::unexpected(why)); }
    const QList<AlertRequest> &shown() const { return m_shown; }
    qsizetype openCount() const { return m_pending.size(); }

private:
    bool finish(const AlertAnswer &answer)
    {
        if (m_pending.isEmpty())
            return false;
        const auto done = m_pending.takeFirst();
        done(answer);
        return true;
    }
    QList<AlertRequest> m_shown;
    QList<std::function<void(AlertAnswer)>> m_pending;
};

} // namespace orvi
