#pragma once

// The arguments Qt starts with. Orvi is an X11 client (its windows' places, stacking and key grabs
// are X11's): where the user has chosen no Qt platform, "-platform xcb" is added, so a Wayland
// session with Qt's Wayland plugin installed still gets XWayland windows. An argument rather than
// QT_QPA_PLATFORM, so that programs Orvi opens never inherit the choice.

#include <QByteArray>
#include <QList>

#include <vector>

namespace orvi {

class QtPlatformArguments {
public:
    // `chosen` is QT_QPA_PLATFORM's value; empty when unset.
    QtPlatformArguments(int argc, char **argv, const QByteArray &chosen);
    QtPlatformArguments(const QtPlatformArguments &) = delete;
    QtPlatformArguments &operator=(const QtPlatformArguments &) = delete;

    // For QGuiApplication, which keeps both: this object must outlive it.
    int &argc() { return m_argc; }
    char **argv() { return m_pointers.data(); }

    const QList<QByteArray> &arguments() const { return m_arguments; }

private:
    QList<QByteArray> m_arguments;
    std::vector<char *> m_pointers;
    int m_argc = 0;
};

} // namespace orvi
