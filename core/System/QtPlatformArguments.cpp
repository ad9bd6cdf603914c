/*
 * Copies the program's arguments and adds "-platform xcb" when no platform was chosen. It exposes
 * them as an argc/argv pair that stays valid for QGuiApplication.
 */
#include "core/System/QtPlatformArguments.hpp"

#include <algorithm>

namespace orvi {

QtPlatformArguments::QtPlatformArguments(int argc, char **argv, const QByteArray &chosen)
{
    for (int i = 0; i < argc; ++i)
        m_arguments.append(QByteArray(argv[i]));
    const bool named = std::ranges::any_of(m_arguments, [](const QByteArray &a) {
        return a == "-platform" || a == "--platform" || a.startsWith("-platform=")
            || a.startsWith("--platform=");
    });
    // A value of only spaces counts as unset. For example, "orvi" alone becomes "orvi -platform
    // xcb" with argc 3.
    if (chosen.trimmed().isEmpty() && !named)
        m_arguments.append({QByteArray("-platform"), QByteArray("xcb")});
    // Pointers are taken only after the list is complete. A null ends them as argv does, and
    // m_argc does not count it.
    for (QByteArray &a : m_arguments)
        m_pointers.push_back(a.data());
    m_pointers.push_back(nullptr);
    m_argc = int(m_arguments.size());
}

} // namespace orvi
