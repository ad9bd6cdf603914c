/*
 * Reports whether the caller is on the application object's thread, counting a missing application
 * as the main thread, and logs a fault otherwise.
 */
#include "app/Shell/OrviMainThread.hpp"

#include "app/Shell/OrviDisplayLog.hpp"

#include <QCoreApplication>
#include <QThread>

using namespace Qt::StringLiterals;

namespace orvi::OrviMainThread {

bool check(const QString &name)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return true;
    OrviDisplayLog::write(SystemLogLevel::fault, name + u" chamado fora da main thread; reagendado"_s);
    return false;
}

} // namespace orvi::OrviMainThread
