#pragma once

// The notes' entry in the panel: its descriptor, its tab over the one notes model, its on/off switch
// and its line in the diagnostics report.

#include "app/Modules/OrviTabModule.hpp"
#include "app/Notes/NotesModel.hpp"

namespace orvi {

class NotesModule final : public OrviTabModule {
public:
    explicit NotesModule(NotesModel &model);
    ~NotesModule() override;

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return &m_model; }
    // On: the folder is resolved again and listed. Off: the open note is committed.
    void setActive(bool active) override;
    QString diagnosticSummary() const override;

    NotesModel &model() { return m_model; }

    static ModuleDescriptor makeDescriptor();

    // The tab's settings button.
    std::function<void()> onOpenSettings;

private:
    ModuleDescriptor m_descriptor;
    NotesModel &m_model;
};

} // namespace orvi
