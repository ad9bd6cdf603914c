/*
 * Checks that a panel call runs on the application's main thread, and otherwise logs a fault that
 * carries the current call stack.
 */
#include "platform/linux/PanelThreadGuard.hpp"

#include "platform/SystemLog.hpp"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <array>
#include <cstdlib>
#include <execinfo.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString callStack()
{
    std::array<void *, PanelThreadGuard::stackDepth> frames {};
    const int count = ::backtrace(frames.data(), int(frames.size()));
    // The symbol strings come back in one allocated block that a single free releases; a null
    // result gives "?".
    char **symbols = ::backtrace_symbols(frames.data(), count);
    if (!symbols)
        return u"?"_s;
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QString::fromLocal8Bit(symbols[i]));
    std::free(symbols);
    return out.join(u" | "_s);
}
} // namespace

bool PanelThreadGuard::allow(const QString &name, SystemLog *log)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare against, so the call is
    // allowed.
    if (!app || QThread::currentThread() == app->thread())
        return true;
    if (log)
        log->write(
            SystemLogLevel::fault, u"display"_s, name + u" fora da main thread; pilha: "_s + callStack());
    return false;
}

} // namespace orvi
