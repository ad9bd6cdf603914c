/*
 * Implements the bounded log. log and error both go to store, which cleans the message, builds the
 * stamped line and trims the lists under one mutex. Error lines go to both lists, so an error
 * stays in errors() after ordinary lines have pushed it out of lines(). The sink is copied under
 * the lock and called only after the lock is released.
 */
#include "core/Diagnostics/DiagnosticsLog.hpp"

#include "core/Text/NumberText.hpp"
#include "core/Text/UserText.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using NumberText::twoDigits;

// "yyyy-MM-dd HH:mm:ss" written without any locale.
QString stamp(const QDateTime &when)
{
    // An invalid time, including the empty one used when no clock is set, gives an all-zero stamp.
    if (!when.isValid())
        return u"0000-00-00 00:00:00"_s;
    const QDate d = when.date();
    const QTime t = when.time();
    // The year is padded to four digits, so year 987 prints as "0987".
    return u"%1"_s.arg(d.year(), 4, 10, QLatin1Char('0')) + u'-' + twoDigits(d.month()) + u'-'
        + twoDigits(d.day()) + u' ' + twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':'
        + twoDigits(t.second());
}

void appendBounded(QStringList &list, const QString &line, qsizetype capacity)
{
    list.append(line);
    // The oldest entries are dropped from the front; with capacity 200, the 201st append removes
    // the first line.
    if (list.size() > capacity)
        list.remove(0, list.size() - capacity);
}
} // namespace

DiagnosticsLog::DiagnosticsLog(qsizetype capacity, qsizetype errorCapacity, Clock clock)
    : m_capacity(std::max<qsizetype>(capacity, 1))
    , m_errorCapacity(std::max<qsizetype>(errorCapacity, 1))
    , m_clock(std::move(clock))
{
}

void DiagnosticsLog::log(const QString &category, const QString &message)
{
    store(category, message, false);
}

void DiagnosticsLog::error(const QString &category, const QString &message)
{
    store(category, message, true);
}

void DiagnosticsLog::store(const QString &category, const QString &message, bool isError)
{
    // Sanitized outside the lock, since it reads only the message.
    const QString clean = sanitize(message);
    Sink sink;
    {
        std::lock_guard guard(m_lock);
        const QString line = stamp(m_clock ? m_clock() : QDateTime()) + u" ["_s + category + u"] "_s
            + (isError ? u"ERRO "_s : QString()) + clean;
        appendBounded(m_entries, line, m_capacity);
        if (isError)
            appendBounded(m_errorEntries, line, m_errorCapacity);
        // The sink is copied so it can be called after the guard is gone; calling it under the
        // non-recursive mutex would deadlock a sink that logs again.
        sink = m_sink;
    }
    if (sink)
        sink(category, clean, isError);
}

QStringList DiagnosticsLog::lines() const
{
    std::lock_guard guard(m_lock);
    return m_entries;
}

QStringList DiagnosticsLog::errors() const
{
    std::lock_guard guard(m_lock);
    return m_errorEntries;
}

void DiagnosticsLog::clear()
{
    std::lock_guard guard(m_lock);
    m_entries.clear();
    m_errorEntries.clear();
}

DiagnosticsLog::Sink DiagnosticsLog::sink() const
{
    std::lock_guard guard(m_lock);
    return m_sink;
}

void DiagnosticsLog::setSink(Sink sink)
{
    std::lock_guard guard(m_lock);
    m_sink = std::move(sink);
}

void DiagnosticsLog::setClock(Clock clock)
{
    std::lock_guard guard(m_lock);
    m_clock = std::move(clock);
}

QString DiagnosticsLog::sanitize(QStringView message)
{
    return UserText::truncated(UserText::flattenedToOneLine(message), maxMessageCharacters, u"…");
}

DiagnosticsLog &OrviLog::shared()
{
    // A function-local static, built once on the first call; C++ makes that initialization
    // thread-safe.
    static DiagnosticsLog log(lineCapacity, errorCapacity);
    return log;
}

} // namespace orvi
