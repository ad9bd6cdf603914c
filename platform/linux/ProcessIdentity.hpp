#pragma once

// What /proc tells of a process of this user: its application id (see ApplicationIdentity) and
// its executable's name. Empty texts when the process is gone or not ours.

#include <QString>

namespace orvi::ProcessIdentity {

QString applicationID(qint64 pid);
QString executableName(qint64 pid);

} // namespace orvi::ProcessIdentity
