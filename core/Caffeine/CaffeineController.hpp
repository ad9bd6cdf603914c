#pragma once

// Keep-awake: holds the assertions a mode needs for as long as a duration allows, and words its state
// for the tab, the tray and the diagnostics. Time comes from the injected clock.

#include "core/Caffeine/CaffeineSettings.hpp"
#include "core/Caffeine/PowerAssertionProviding.hpp"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>

namespace orvi {

struct CaffeineStatus {
    bool on = false;
    QDateTime since;
    // None: no time limit.
    std::optional<QDateTime> until;
    CaffeineMode mode = CaffeineMode::displayAndSystem;

    static CaffeineStatus off() { return {}; }
    friend bool operator==(const CaffeineStatus &, const CaffeineStatus &) = default;
};

// The system refused the assertion of that kind.
struct CaffeineError {
    PowerAssertionKind refused;
    QString message() const;
    friend bool operator==(const CaffeineError &, const CaffeineError &) = default;
};

class CaffeineController {
public:
    using Now = std::function<QDateTime()>;
    using Result = std::expected<void, CaffeineError>;

    static const QString assertionReason;

    CaffeineController(PowerAssertionProviding &provider, Now now);

    const CaffeineStatus &status() const { return m_status; }
    bool isOn() const { return m_status.on; }
    qsizetype activeAssertionCount() const { return m_assertionIDs.size(); }
    // Releases the provider reported as failed, over the controller's life.
    qint64 releaseFailures() const { return m_releaseFailures; }

    // Replaces whatever is held; a refused kind leaves it off, holding nothing.
    Result turnOn(CaffeineDuration duration, CaffeineMode mode);
    void turnOff();
    Result toggle(CaffeineDuration duration, CaffeineMode mode);
    // True when this call ended keep-awake because its time was up.
    bool tick();
    // Seconds left, never negative; none when off or without a limit.
    std::optional<double> remaining() const;

    QString statusText() const;
    std::optional<QString> menuBarText() const;
    QString diagnosticText() const;
    // For the owner's teardown: the controller never releases on its own when destroyed.
    void shutdown() { turnOff(); }

private:
    void release(QList<std::uint32_t> &ids);

    PowerAssertionProviding &m_provider;
    Now m_now;
    QList<std::uint32_t> m_assertionIDs;
    CaffeineStatus m_status;
    qint64 m_releaseFailures = 0;
};

} // namespace orvi
