/*
 * Turns each chooser request into a dialogs-program request, and the program's outcome into a
 * panel choice: the chosen path, or the program's error as it came. A folder request converts to a
 * protocol request as it is. Save and open requests share one FilePanelRequest, so each is wrapped
 * in its own protocol type to tell them apart. All three go through choose, which also passes the
 * waiting callback on to the program.
 */
#include "platform/linux/ProcessFilePanels.hpp"

#include "platform/linux/DialogsProgram.hpp"

namespace orvi {

ProcessFilePanels::ProcessFilePanels(DialogsProgram &program)
    : m_program(program)
{
}

void ProcessFilePanels::chooseFolder(
    const FolderPanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
{
    choose(request, std::move(done), std::move(waiting));
}

void ProcessFilePanels::chooseSaveFile(
    const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
{
    choose(DialogsHelperProtocol::SaveFileRequest {request}, std::move(done), std::move(waiting));
}

void ProcessFilePanels::chooseOpenFile(
    const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting)
{
    choose(DialogsHelperProtocol::OpenFileRequest {request}, std::move(done), std::move(waiting));
}

void ProcessFilePanels::choose(const DialogsHelperProtocol::Request &request,
    std::function<void(PanelChoice)> done, PanelWaiting waiting)
{
    m_program.ask(
        request,
        [done = std::move(done)](const DialogsProgram::Outcome &outcome) {
            // An empty done still lets the panel be shown; only the answer is dropped.
            if (done)
                done(outcome ? PanelChoice(outcome->path) : std::unexpected(outcome.error()));
        },
        std::move(waiting));
}

} // namespace orvi
