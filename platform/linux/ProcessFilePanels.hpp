#pragma once

// File choosers shown by Orvi's dialogs program as Qt's file dialogs (the desktop's own through its
// platform theme, when it has one).

#include "platform/FilePanels.hpp"
#include "platform/linux/DialogsHelperProtocol.hpp"

namespace orvi {

class DialogsProgram;

class ProcessFilePanels final : public FilePanels {
public:
    // The program must outlive this.
    explicit ProcessFilePanels(DialogsProgram &program);

    void chooseFolder(const FolderPanelRequest &request, std::function<void(PanelChoice)> done,
        PanelWaiting waiting) override;
    void chooseSaveFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done,
        PanelWaiting waiting) override;
    void chooseOpenFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done,
        PanelWaiting waiting) override;

private:
    void choose(const DialogsHelperProtocol::Request &request, std::function<void(PanelChoice)> done,
        PanelWaiting waiting);

    DialogsProgram &m_program;
};

} // namespace orvi
