#include "platform/linux/ProcessFilePanels.hpp"

#include "platform/linux/DialogsProgram.hpp"

namespace orvi {

ProcessFilePanels::ProcessFilePanels(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
}

QString ProcessFilePanels::installedProgramPath()
{
    return DialogsProgram::installedPath();
}

void ProcessFilePanels::chooseFolder(
    const FolderPanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    choose(request, std::move(done));
}

void ProcessFilePanels::chooseSaveFile(
    const FilePanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    choose(DialogsHelperProtocol::SaveFileRequest {request}, std::move(done));
}

void ProcessFilePanels::chooseOpenFile(
    const FilePanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    choose(DialogsHelperProtocol::OpenFileRequest {request}, std::move(done));
}

void ProcessFilePanels::choose(
    const DialogsHelperProtocol::Request &request, std::function<void(std::optional<QString>)> done)
{
    DialogsProgram::ask(m_program, request, this,
        [done = std::move(done)](std::optional<DialogsHelperProtocol::Answer> answer) {
            done(answer ? answer->path : std::nullopt);
        });
}

} // namespace orvi
