#pragma once

// Where Orvi keeps its files: application support (data), caches, state, and the runtime folder
// of the login session. Folders may not exist yet.

#include <QString>

namespace orvi {

class Paths {
public:
    virtual ~Paths() = default;
    virtual QString applicationSupport() const = 0;
    virtual QString caches() const = 0;
    virtual QString state() const = 0;
    // Emptied when the user's last session ends; empty when the system names none.
    virtual QString runtime() const = 0;
};

} // namespace orvi
