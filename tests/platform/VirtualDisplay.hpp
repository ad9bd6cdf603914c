#pragma once

// A private X display for one test process: Xvfb picks a free display number (-displayfd) and
// openbox makes it an EWMH desktop. Start it before any Qt GUI object exists; it sets DISPLAY
// and stops both servers when it goes.

#include <QCoreApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class VirtualDisplay {
public:
    explicit VirtualDisplay(const char *screenSize = "1280x800x24")
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_xvfb = spawn([&] {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screenSize, "-nolisten", "tcp",
                static_cast<char *>(nullptr));
        });
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        m_display = ":" + number;
        setenv("DISPLAY", m_display.c_str(), 1);
        m_wm = spawn([] { execlp("openbox", "openbox", static_cast<char *>(nullptr)); });
        m_ready = waitForWindowManager();
    }

    ~VirtualDisplay()
    {
        stop(m_wm);
        stop(m_xvfb);
    }

    bool isReady() const { return m_ready; }
    const std::string &name() const { return m_display; }

private:
    template <typename Exec> static pid_t spawn(Exec exec)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            exec();
            _exit(127);
        }
        return pid;
    }

    static void stop(pid_t pid)
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }

    // The window manager is up once it announces itself on the root window.
    static bool waitForWindowManager()
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        bool ready = false;
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            const char name[] = "_NET_SUPPORTING_WM_CHECK";
            xcb_intern_atom_reply_t *atom
                = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
            for (int attempt = 0; atom && attempt < 200 && !ready; ++attempt) {
                xcb_get_property_reply_t *p = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
                ready = p && xcb_get_property_value_length(p) == 4;
                free(p);
                if (!ready)
                    usleep(25'000); // waiting for another process to start, not for time to pass
            }
            free(atom);
        }
        xcb_disconnect(c);
        return ready;
    }

    pid_t m_xvfb = 0;
    pid_t m_wm = 0;
    std::string m_display;
    bool m_ready = false;
};

// Runs the test class on a private desktop, Qt on xcb, with App as its application (a
// QGuiApplication where the test needs windows or the clipboard).
template <typename Test, typename App = QCoreApplication> int runOnDesktop(int argc, char *argv[])
{
    VirtualDisplay display;
    if (!display.isReady()) {
        qWarning("Xvfb and openbox could not be started (scripts/deps installs them)");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
