#pragma once

// File choosers shown by Orvi's dialogs program as Qt's file dialogs (the desktop's own through its
// platform theme, when it has one). A program that fails answers as a cancelled chooser.

#include "platform/FilePanels.hpp"
#include "platform/linux/DialogsHelperProtocol.hpp"

#include <QObject>

namespace orvi {

class ProcessFilePanels final : public QObject, public FilePanels {
    Q_OBJECT
public:
    explicit ProcessFilePanels(QString program, QObject *parent = nullptr);

    // The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedProgramPath();

    void chooseFolder(
        const FolderPanelRequest &request, std::function<void(std::optional<QString>)> done) override;
    void chooseSaveFile(
        const FilePanelRequest &request, std::function<void(std::optional<QString>)> done) override;
    void chooseOpenFile(
        const FilePanelRequest &request, std::function<void(std::optional<QString>)> done) override;

private:
    void choose(
        const DialogsHelperProtocol::Request &request, std::function<void(std::optional<QString>)> done);

    QString m_program;
};

} // namespace orvi
