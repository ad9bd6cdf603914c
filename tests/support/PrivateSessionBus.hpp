#pragma once

// Runs the test again inside `dbus-run-session`, so that it talks to a session bus of its own.
// Call first thing in main(); it returns only in the re-run process.

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace orvi::test {

inline void reexecOnPrivateSessionBus(int argc, char *argv[])
{
    if (std::getenv("ORVI_PRIVATE_SESSION_BUS"))
        return;
    ::setenv("ORVI_PRIVATE_SESSION_BUS", "1", 1);
    std::vector<char *> args {const_cast<char *>("dbus-run-session"), const_cast<char *>("--")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("dbus-run-session", args.data());
    std::abort();
}

} // namespace orvi::test
