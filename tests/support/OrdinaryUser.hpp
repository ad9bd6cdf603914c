#pragma once

// Root writes into read-only folders. Tests that check a refused write run that part as the
// ordinary user "nobody" when they run as root, and go back to root at the end of the scope.

#include <unistd.h>

namespace orvi::test {

class OrdinaryUser {
public:
    static constexpr uid_t nobody = 65534;

    OrdinaryUser()
        : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot && (::setegid(nobody) != 0 || ::seteuid(nobody) != 0))
            m_wasRoot = false;
    }
    ~OrdinaryUser()
    {
        if (m_wasRoot && (::seteuid(0) != 0 || ::setegid(0) != 0))
            ::_exit(3);
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_wasRoot;
};

} // namespace orvi::test
