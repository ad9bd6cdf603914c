/*
 * Builds session facts from raw environment values; isDesktop then matches a name against them
 * case-insensitively.
 */
#include "core/System/DesktopSessionFacts.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

bool DesktopSessionFacts::isDesktop(const QString &name) const
{
    return desktops.contains(name, Qt::CaseInsensitive);
}

DesktopSessionFacts DesktopSessionFacts::fromEnvironment(const QString &sessionType,
    const QString &waylandDisplay, const QString &currentDesktop, const QString &swaySocket)
{
    DesktopSessionFacts facts;
    const QString type = sessionType.trimmed().toLower();
    // An explicit "x11" wins over a Wayland display; "tty" or an empty type with WAYLAND_DISPLAY
    // set gives Wayland.
    if (type == u"wayland"_s || (type != u"x11"_s && !waylandDisplay.trimmed().isEmpty()))
        facts.type = SessionType::wayland;
    // "ubuntu:GNOME" gives ["ubuntu", "GNOME"]; blank entries are skipped.
    for (const QString &name : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            facts.desktops.append(trimmed);
    }
    if (facts.desktops.isEmpty() && !swaySocket.trimmed().isEmpty())
        facts.desktops.append(u"sway"_s);
    return facts;
}

} // namespace orvi
