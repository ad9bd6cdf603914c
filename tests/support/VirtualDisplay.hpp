#pragma once

// A private Xvfb server for tests that need a real X display: started before the application
// object, it points DISPLAY at itself and the Qt platform at xcb, and stops with the process.

#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace orvi::test {

class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const QByteArray fd = QByteArray::number(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1512x982x24", "-nolisten",
                "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buffer[32] = {};
        ssize_t got = 0;
        while (got < static_cast<ssize_t>(sizeof buffer) - 1) {
            const ssize_t n = ::read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0 || std::memchr(buffer, '\n', got + n))
                break;
            got += n;
        }
        ::close(fds[0]);
        const QByteArray number = QByteArray(buffer).trimmed();
        if (number.isEmpty())
            return;
        m_display = ':' + number;
        ::setenv("DISPLAY", m_display.constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    ~VirtualDisplay()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};

} // namespace orvi::test
