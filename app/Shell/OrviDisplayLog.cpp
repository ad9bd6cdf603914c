/*
 * Forwards display-category lines to one system log held in an atomic pointer; writes before
 * install are dropped.
 */
#include "app/Shell/OrviDisplayLog.hpp"

#include <atomic>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
std::atomic<SystemLog *> g_log {nullptr};
}

void OrviDisplayLog::install(SystemLog *log)
{
    g_log.store(log);
}

void OrviDisplayLog::write(SystemLogLevel level, const QString &message)
{
    // The single load keeps the test and the call on one pointer.
    if (SystemLog *log = g_log.load())
        log->write(level, u"display"_s, message);
}

} // namespace orvi
