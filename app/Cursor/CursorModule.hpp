#pragma once

// The Cursor usage feature as a tab module. This build creates it only in tests: the module id is
// among the hidden ones.

#include "app/Cursor/CursorModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class CursorModule final : public OrviTabModule {
public:
    explicit CursorModule(CursorModel &model);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return &m_model; }
    // Arms the periodic reading while the tab is active, stops it otherwise.
    void setActive(bool active) override;
    QString diagnosticSummary() const override { return m_model.diagnosticText(); }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    CursorModel &m_model;
};

} // namespace orvi
