#pragma once

// The identifier the ignored-applications list matches: the desktop entry id a launcher or a
// sandbox leaves in the process's environment, else the executable's file name.

#include <QByteArray>
#include <QString>

namespace orvi::ApplicationIdentity {

// `environment` is the NUL-separated NAME=value list of the process; FLATPAK_ID wins over
// GIO_LAUNCHED_DESKTOP_FILE (its file name without ".desktop"). Empty when neither says.
QString fromEnvironment(const QByteArray &environment);
// The last path component; empty for an empty path.
QString fromExecutable(const QString &path);

} // namespace orvi::ApplicationIdentity
