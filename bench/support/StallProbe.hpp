// What a user feels of a workload: the longest time the main thread went without turning its event
// loop, and the process's resident memory (current and peak). Benchmarks that drive the real
// controllers start a probe, run the workload through the event loop, and print both figures.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace orvi::bench {

// A 1 ms heartbeat on the main thread: the longest gap between two beats, less the period, is the
// longest stall the loop had while the probe ran.
class StallProbe {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }

    void start()
    {
        m_longestMs = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // Stops the heartbeat; the gap up to now counts, so a workload that never returned to the loop
    // is measured too.
    void stop()
    {
        beat();
        m_timer.stop();
    }

    double longestStallMs() const { return m_longestMs; }

private:
    void beat()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestMs = std::max(m_longestMs, (now - m_last) / 1e6 - 1.0);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longestMs = 0;
};

// The longest the main thread worked between two turns of its loop, by its own CPU clock. On a
// loaded machine the stall probe also counts the time the thread waited for a CPU; this does not.
class BusyProbe {
public:
    BusyProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }
    void start()
    {
        m_longestMs = 0;
        m_longTurns = 0;
        m_last = cpuNs();
        m_timer.start();
    }
    void stop()
    {
        beat();
        m_timer.stop();
    }
    double longestBusyMs() const { return m_longestMs; }
    // Turns of the loop that kept the main thread busy for more than 50 ms.
    int longBusyTurns() const { return m_longTurns; }

private:
    static qint64 cpuNs()
    {
        timespec ts {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    void beat()
    {
        const qint64 now = cpuNs();
        m_longestMs = std::max(m_longestMs, (now - m_last) / 1e6);
        if (now - m_last > 50'000'000)
            ++m_longTurns;
        m_last = now;
    }

    QTimer m_timer;
    qint64 m_last = 0;
    double m_longestMs = 0;
    int m_longTurns = 0;
};

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1 where there is none.
inline qint64 procStatusKiB(const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = key + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline qint64 residentKiB()
{
    return procStatusKiB("VmRSS");
}
// The kernel updates the peak lazily: it can read lower than the present size.
inline qint64 peakResidentKiB()
{
    return std::max(procStatusKiB("VmHWM"), procStatusKiB("VmRSS"));
}

// Sets the peak back to the present resident size, so a workload's own peak can be read after it.
inline void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace orvi::bench
