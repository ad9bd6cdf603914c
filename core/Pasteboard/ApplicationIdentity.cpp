/*
 * Finds an application id from a process's environment block, preferring FLATPAK_ID over the
 * desktop file name, or takes the executable's file name.
 */
#include "core/Pasteboard/ApplicationIdentity.hpp"

#include <QList>

using namespace Qt::StringLiterals;

namespace orvi::ApplicationIdentity {

namespace {
QString lastComponent(const QString &path)
{
    // Without a slash, lastIndexOf gives −1 and mid(0) returns the whole string.
    return path.mid(path.lastIndexOf(u'/') + 1);
}
} // namespace

QString fromEnvironment(const QByteArray &environment)
{
    QString flatpak;
    QString desktopFile;
    // A later entry of the same name overwrites an earlier one.
    for (const QByteArray &entry : environment.split('\0')) {
        // mid(11) and mid(26) skip exactly the "FLATPAK_ID=" and "GIO_LAUNCHED_DESKTOP_FILE="
        // prefixes.
        if (entry.startsWith("FLATPAK_ID="))
            flatpak = QString::fromUtf8(entry.mid(11));
        else if (entry.startsWith("GIO_LAUNCHED_DESKTOP_FILE="))
            desktopFile = QString::fromUtf8(entry.mid(26));
    }
    if (!flatpak.isEmpty())
        return flatpak;
    QString name = lastComponent(desktopFile);
    // chop(8) drops ".desktop", so "/usr/share/applications/a.b.desktop" gives "a.b".
    if (name.endsWith(u".desktop"_s))
        name.chop(8);
    return name;
}

QString fromExecutable(const QString &path)
{
    return lastComponent(path);
}

} // namespace orvi::ApplicationIdentity
