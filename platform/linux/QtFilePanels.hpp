#pragma once

// File choosers as Qt's file dialogs (the desktop's own through its platform theme, when it has one).

#include "platform/FilePanels.hpp"

namespace orvi {

class QtFilePanels final : public FilePanels {
public:
    void chooseFolder(
        const FolderPanelRequest &request, std::function<void(std::optional<QString>)> done) override;
    void chooseSaveFile(
        const FilePanelRequest &request, std::function<void(std::optional<QString>)> done) override;
    void chooseOpenFile(
        const FilePanelRequest &request, std::function<void(std::optional<QString>)> done) override;
};

} // namespace orvi
