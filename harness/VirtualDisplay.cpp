#include "harness/VirtualDisplay.hpp"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvi {

namespace {

// A busy machine is slow, not broken: each step may take this long.
constexpr auto startLimit = std::chrono::seconds(60);

std::string lastLines(const std::string &path, std::size_t count)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        lines.push_back(line);
        if (lines.size() > count)
            lines.erase(lines.begin());
    }
    std::string text;
    for (const auto &line : lines)
        text += "\n  " + line;
    return text.empty() ? std::string(" (it printed nothing)") : ":" + text;
}

bool hasEnded(pid_t pid)
{
    siginfo_t info {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == pid;
}

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The windows the root's `property` lists (empty when it is not set).
std::vector<xcb_window_t> rootWindows(xcb_connection_t *c, xcb_window_t root, xcb_atom_t property)
{
    std::vector<xcb_window_t> windows;
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (p && p->format == 32) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(p));
        windows.assign(ids, ids + xcb_get_property_value_length(p) / 4);
    }
    free(p);
    return windows;
}

bool lists(const std::vector<xcb_window_t> &windows, xcb_window_t window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

} // namespace

VirtualDisplay::VirtualDisplay(Desktop desktop, const char *screenSize)
{
    if (!startServer(screenSize))
        return;
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (desktop == Desktop::bare)
        return;
    const char *const openbox[] = {"openbox", nullptr};
    m_wm = spawn("openbox", openbox);
    waitForWindowManager();
}

VirtualDisplay::~VirtualDisplay()
{
    stop(m_wm);
    stop(m_xvfb);
}

bool VirtualDisplay::startServer(const char *screenSize)
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_failure
            = std::string("virtual display: no pipe for Xvfb's display number: ") + std::strerror(errno);
        return false;
    }
    const std::string fd = std::to_string(fds[1]);
    // -noreset: without it the server starts over whenever its last client leaves, and a client
    // connecting just then (the window manager, a test) is refused or hangs.
    const char *const argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screenSize, "-nolisten",
        "tcp", "-noreset", nullptr};
    m_xvfb = spawn("Xvfb", argv, fds[1]);
    close(fds[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + startLimit;
    bool complete = false;
    bool closed = false;
    while (!complete) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                  .count();
        pollfd p {fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            closed = n == 0;
            break;
        }
        if (c == '\n')
            complete = true;
        else
            number += c;
    }
    close(fds[0]);
    if (!complete || number.empty()) {
        // A server that closed its end is ending: its exit status comes a moment after its files close.
        while (closed && !hasEnded(m_xvfb.pid) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        fail(m_xvfb,
            hasEnded(m_xvfb.pid) ? "ended before it gave a display number"
                                 : "gave no display number within a minute");
        return false;
    }
    m_display = ":" + number;
    return true;
}

// The window manager is up once it manages a window of ours. openbox announces itself on the root
// window before its event loop runs, and a window mapped in between is never managed: it stays
// unmapped, never shown. So a probe window is mapped, and asked again while openbox does not list
// it, until openbox does; then it goes, and every window after it is managed.
bool VirtualDisplay::waitForWindowManager()
{
    xcb_connection_t *c = xcb_connect(m_display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        fail(m_xvfb, "does not accept connections on " + m_display);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t check = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t clients = atomNamed(c, "_NET_CLIENT_LIST");
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    bool announced = false;
    bool managed = false;
    const auto end = std::chrono::steady_clock::now() + startLimit;
    for (int pass = 0; !managed && !hasEnded(m_wm.pid) && std::chrono::steady_clock::now() < end; ++pass) {
        if (!announced) {
            announced = rootWindows(c, root, check).size() == 1;
            pass = 0;
        }
        if (announced && pass % 20 == 0) { // a map request openbox let go by is asked again
            xcb_map_window(c, probe);
            xcb_flush(c);
        }
        managed = announced && lists(rootWindows(c, root, clients), probe);
        if (!managed) // waiting for another process, not for time to pass
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    // Gone from openbox's list too, so that no test meets it.
    while (managed && !hasEnded(m_wm.pid) && std::chrono::steady_clock::now() < end
        && lists(rootWindows(c, root, clients), probe))
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    xcb_disconnect(c);
    if (!managed)
        fail(m_wm,
            hasEnded(m_wm.pid) ? "ended before it managed " + m_display
                               : "did not manage " + m_display + " within a minute");
    return managed;
}

void VirtualDisplay::fail(Child &child, const std::string &what)
{
    m_failure = std::string("virtual display: ") + child.program + " " + what + "; it " + howItEnded(child)
        + lastLines(child.errors, 8);
}

// How the child ended (collecting it, so that nothing later signals its reused number), or that it
// still runs.
std::string VirtualDisplay::howItEnded(Child &child)
{
    int status = 0;
    const pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == 0)
        return "is still running";
    if (done < 0)
        return "could not be asked how it ended";
    child.pid = -1;
    if (WIFEXITED(status))
        return "ended with exit status " + std::to_string(WEXITSTATUS(status));
    return "was ended by signal " + std::to_string(WTERMSIG(status));
}

VirtualDisplay::Child VirtualDisplay::spawn(const char *program, const char *const argv[], int keepFd)
{
    Child child;
    child.program = program;
    const char *dir = std::getenv("TMPDIR");
    std::string errors = std::string(dir && *dir ? dir : "/tmp") + "/orvi-display-XXXXXX";
    const int errorFd = mkstemp(errors.data());
    if (errorFd >= 0)
        child.errors = errors;
    child.pid = fork();
    if (child.pid == 0) {
        // The display ends with its process, also when a test runner kills it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(errorFd >= 0 ? errorFd : null, STDERR_FILENO);
        for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
            if (fd != keepFd)
                close(fd);
        }
        execvp(program, const_cast<char *const *>(argv));
        dprintf(STDERR_FILENO, "cannot run %s: %s\n", program, std::strerror(errno));
        _exit(127);
    }
    if (errorFd >= 0)
        close(errorFd);
    return child;
}

void VirtualDisplay::stop(Child &child)
{
    if (child.pid > 0) {
        kill(child.pid, SIGTERM);
        while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) { }
        child.pid = -1;
    }
    if (!child.errors.empty())
        unlink(child.errors.c_str());
}

} // namespace orvi
