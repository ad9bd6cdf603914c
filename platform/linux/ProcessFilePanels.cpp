#include "platform/linux/ProcessFilePanels.hpp"

#include "platform/linux/DialogsProgram.hpp"

namespace orvi {

ProcessFilePanels::ProcessFilePanels(DialogsProgram &program)
    : m_program(program)
{
}

void ProcessFilePanels::chooseFolder(const FolderPanelRequest &request, std::function<void(PanelChoice)> done)
{
    choose(request, std::move(done));
}

void ProcessFilePanels::chooseSaveFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done)
{
    choose(DialogsHelperProtocol::SaveFileRequest {request}, std::move(done));
}

void ProcessFilePanels::chooseOpenFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done)
{
    choose(DialogsHelperProtocol::OpenFileRequest {request}, std::move(done));
}

void ProcessFilePanels::choose(
    const DialogsHelperProtocol::Request &request, std::function<void(PanelChoice)> done)
{
    m_program.ask(request, [done = std::move(done)](const DialogsProgram::Outcome &outcome) {
        if (done)
            done(outcome ? PanelChoice(outcome->path) : std::unexpected(outcome.error()));
    });
}

} // namespace orvi
