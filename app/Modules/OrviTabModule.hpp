#pragma once

// A module as the panel shows it: the core interface plus its tab view, a QML component that the
// content view loads with the module's initial properties.

#include "core/Modules/OrviModule.hpp"

#include <QUrl>
#include <QVariantMap>

namespace orvi {

class OrviTabModule : public OrviModule {
public:
    // The tab's QML component.
    virtual QUrl tabViewUrl() const = 0;
    // The tab's required properties (its models), by name.
    virtual QVariantMap tabViewProperties() = 0;
};

} // namespace orvi
