/*
 * Shortens a path under the home folder so that it starts with "~"; an empty home leaves every
 * path unchanged.
 */
#include "core/Text/HomePath.hpp"

namespace orvi::HomePath {

QString abbreviated(const QString &path, const QString &home)
{
    if (home.isEmpty())
        return path;
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + u'/'))
        return u'~' + path.sliced(home.size());
    return path;
}

} // namespace orvi::HomePath
