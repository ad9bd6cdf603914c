#pragma once

// The About tab: an empty state with the release's title. Nothing creates it in this release; the app
// layer draws its texts.

#include "core/Modules/OrviModule.hpp"

namespace orvi {

class AboutModule : public OrviModule {
public:
    explicit AboutModule(ModuleDescriptor descriptor)
        : m_descriptor(std::move(descriptor))
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }

    static QString emptyStateTitle();
    static QString emptyStateDetail();

private:
    ModuleDescriptor m_descriptor;
};

} // namespace orvi
