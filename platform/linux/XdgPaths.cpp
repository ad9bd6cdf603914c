/*
 * Resolves the per-user data, cache, state and config folders from the XDG base-directory
 * variables, each with "orvi" appended. A variable that is unset, empty or relative falls back to
 * its default under the home folder.
 */
#include "platform/linux/XdgPaths.hpp"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString xdgFolder(const char *variable, const QString &fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    // The base-directory rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallbackUnderHome;
}
} // namespace

QString XdgPaths::applicationSupport() const
{
    return xdgFolder("XDG_DATA_HOME", u"/.local/share"_s) + u"/orvi"_s;
}

QString XdgPaths::caches() const
{
    return xdgFolder("XDG_CACHE_HOME", u"/.cache"_s) + u"/orvi"_s;
}

QString XdgPaths::state() const
{
    return xdgFolder("XDG_STATE_HOME", u"/.local/state"_s) + u"/orvi"_s;
}

QString XdgPaths::configFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", u"/.config"_s) + u"/orvi"_s;
}

} // namespace orvi
