#pragma once

// A path as the user reads it: the home folder written "~", only where the path is the home
// folder itself or lies inside it.

#include <QString>

namespace orvi::HomePath {

// For the home "/home/ana": "/home/ana" reads "~", "/home/ana/Shots" reads "~/Shots", and
// "/home/ana2/Shots" stays as it is.
QString abbreviated(const QString &path, const QString &home);

} // namespace orvi::HomePath
