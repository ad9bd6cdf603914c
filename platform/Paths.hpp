#pragma once

// Where Orvi keeps its files: application support (data), caches and state. Folders may not exist
// yet.

#include <QString>

namespace orvi {

class Paths {
public:
    virtual ~Paths() = default;
    virtual QString applicationSupport() const = 0;
    virtual QString caches() const = 0;
    virtual QString state() const = 0;
};

} // namespace orvi
