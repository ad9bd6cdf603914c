#pragma once

// $XDG_DATA_HOME/orvi, $XDG_CACHE_HOME/orvi and $XDG_STATE_HOME/orvi (with the usual fallbacks
// under the home folder).

#include "platform/Paths.hpp"

namespace orvi {

class XdgPaths final : public Paths {
public:
    QString applicationSupport() const override;
    QString caches() const override;
    QString state() const override;
    static QString configFolder();
};

} // namespace orvi
