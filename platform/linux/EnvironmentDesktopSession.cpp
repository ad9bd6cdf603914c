/*
 * Reads the four session variables once, when the object is built, so later changes to the
 * environment never alter facts().
 */
#include "platform/linux/EnvironmentDesktopSession.hpp"

#include <QtGlobal>

namespace orvi {

EnvironmentDesktopSession::EnvironmentDesktopSession()
    : m_facts(DesktopSessionFacts::fromEnvironment(qEnvironmentVariable("XDG_SESSION_TYPE"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
        qEnvironmentVariable("SWAYSOCK")))
{
}

} // namespace orvi
