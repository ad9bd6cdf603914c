/*
 * Reads another process's /proc entry: its name from the exe link's target, and an application id
 * from its environment, falling back to that name.
 */
#include "platform/linux/ProcessIdentity.hpp"

#include "core/Pasteboard/ApplicationIdentity.hpp"

#include <QFile>

using namespace Qt::StringLiterals;

namespace orvi::ProcessIdentity {

namespace {
// At most 1 << 20 bytes (1 MiB) of the environment is read.
constexpr qint64 environmentCap = 1 << 20;

QString procPath(qint64 pid, const QString &leaf)
{
    return u"/proc/"_s + QString::number(pid) + u'/' + leaf;
}
} // namespace

QString executableName(qint64 pid)
{
    return ApplicationIdentity::fromExecutable(QFile::symLinkTarget(procPath(pid, u"exe"_s)));
}

QString applicationID(qint64 pid)
{
    QFile environment(procPath(pid, u"environ"_s));
    if (environment.open(QIODevice::ReadOnly))
        if (QString id = ApplicationIdentity::fromEnvironment(environment.read(environmentCap));
            !id.isEmpty())
            return id;
    // Reached when environ cannot be opened or names no id.
    return executableName(pid);
}

} // namespace orvi::ProcessIdentity
