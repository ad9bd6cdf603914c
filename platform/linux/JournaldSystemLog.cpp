/*
 * Sends each message to the systemd journal with a syslog priority, a fixed identifier, and the
 * category as an extra field.
 */
#include "platform/linux/JournaldSystemLog.hpp"

#include <syslog.h>
#include <systemd/sd-journal.h>

namespace orvi {

void JournaldSystemLog::write(SystemLogLevel level, const QString &category, const QString &message)
{
    // Debug, info and error map to their syslog levels; any other level is sent as LOG_CRIT.
    const int priority = level == SystemLogLevel::debug ? LOG_DEBUG
        : level == SystemLogLevel::info                 ? LOG_INFO
        : level == SystemLogLevel::error                ? LOG_ERR
                                                        : LOG_CRIT;
    const QByteArray text = message.toUtf8();
    const QByteArray cat = category.toUtf8();
    // Only %s and %d appear here, which the locale does not change.
    sd_journal_send("MESSAGE=%s", text.constData(), "PRIORITY=%d", priority, "SYSLOG_IDENTIFIER=app.orvi",
        "ORVI_CATEGORY=%s", cat.constData(), nullptr);
}

} // namespace orvi
