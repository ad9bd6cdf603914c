#pragma once

// A private X display for one process: Xvfb picks a free display number, and openbox (unless asked
// for a bare server) makes it an EWMH desktop. Start it before any Qt GUI object exists: it points
// DISPLAY at itself and Qt at xcb, and stops what it started when it goes. A start that fails says
// which program failed, how it ended and what it printed.

#include <string>
#include <sys/types.h>

namespace orvi {

class VirtualDisplay {
public:
    enum class Desktop { bare, openbox };

    explicit VirtualDisplay(Desktop desktop = Desktop::openbox, const char *screenSize = "1280x800x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isReady() const { return m_failure.empty(); }
    // Why the display is not ready; empty when it is.
    const std::string &failure() const { return m_failure; }
    const std::string &name() const { return m_display; }

private:
    struct Child {
        const char *program = "";
        pid_t pid = -1;
        std::string errors; // the file its standard error goes to
    };

    bool startServer(const char *screenSize);
    bool waitForWindowManager();
    void fail(Child &child, const std::string &what);
    static std::string howItEnded(Child &child);
    static Child spawn(const char *program, const char *const argv[], int keepFd = -1);
    static void stop(Child &child);

    Child m_xvfb;
    Child m_wm;
    std::string m_display;
    std::string m_failure;
};

} // namespace orvi
