#pragma once

// The one bounded, thread-safe in-memory log every part of the program writes to, keeping the
// newest lines and, apart from them, the newest error lines. Each entry is also handed to a sink
// (the system-log bridge of the app layer), called outside the lock so that it may log again.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <mutex>

namespace orvi {

class DiagnosticsLog {
public:
    // The time of an entry. The app gives the local clock; the stamp shows the time as given, in
    // its own time zone.
    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(const QString &category, const QString &message, bool isError)>;

    static constexpr qsizetype maxMessageCharacters = 300;

    // Capacities below 1 count as 1. Without a clock the stamp reads "0000-00-00 00:00:00".
    DiagnosticsLog(qsizetype capacity, qsizetype errorCapacity, Clock clock = {});

    // Lines read "yyyy-MM-dd HH:mm:ss [category] message", with "ERRO " before the message of an
    // error. The sink receives the category, the cleaned message and the error flag only.
    void log(const QString &category, const QString &message);
    void error(const QString &category, const QString &message);

    // Oldest first.
    QStringList lines() const;
    QStringList errors() const;
    // Empties both lists; the sink stays.
    void clear();

    Sink sink() const;
    void setSink(Sink sink);
    void setClock(Clock clock);

    // Line feeds and carriage returns become spaces; a text longer than 300 user-perceived characters
    // keeps its first 300 and gets "…".
    static QString sanitize(QStringView message);

private:
    void store(const QString &category, const QString &message, bool isError);

    mutable std::mutex m_lock;
    QStringList m_entries;
    QStringList m_errorEntries;
    qsizetype m_capacity;
    qsizetype m_errorCapacity;
    Clock m_clock;
    Sink m_sink;
};

namespace OrviLog {
inline constexpr qsizetype lineCapacity = 200;
inline constexpr qsizetype errorCapacity = 30;

// The program's log, made on first use without a clock; the app sets the clock and the sink at launch.
DiagnosticsLog &shared();
} // namespace OrviLog

} // namespace orvi
