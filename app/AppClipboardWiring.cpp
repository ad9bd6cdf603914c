#include "app/AppClipboardWiring.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Shell/ShellCoordinator.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OwnPasteboardWrite.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

AppClipboardWiring::AppClipboardWiring(ClipboardModel &model, GlobalShortcut &shortcuts, Workspace *workspace,
    std::function<ShellCoordinator *()> shell)
    : m_model(model)
    , m_workspace(workspace)
    , m_shell(std::move(shell))
{
    model.requestCollapse = [this] {
        // The paste goes to the application that was in front before the panel opened, or, with the
        // panel closed (the plain-text shortcut), to the one in front now.
        ShellCoordinator *shell = m_shell();
        if (shell && shell->isOpen()) {
            m_pasteTarget = shell->previousApplication();
            shell->closeWithReason(u"colar"_s);
        } else {
            m_pasteTarget = m_workspace ? m_workspace->frontApplication() : std::nullopt;
        }
    };
    model.requestOpenTab = [this] { openTab(); };
    model.pasteTarget = [this] { return m_pasteTarget; };
    // The clipboard's two global shortcuts: its tab, and a paste of what is copied as plain text.
    shortcuts.installClipboard(
        [this] { openTab(); }, [&model] { model.pastePlainTextFromCurrentPasteboard(); });
    onOwnPasteboardWrite = [&model](qint64 changeCount) { model.markOwnWrite(changeCount); };
    if (model.paused())
        model.setPaused(false);
    if (ScreenshotWatcher *capture = model.capture(); capture && capture->enabled())
        capture->start();
}

AppClipboardWiring::~AppClipboardWiring()
{
    onOwnPasteboardWrite = nullptr;
    m_model.requestCollapse = nullptr;
    m_model.requestOpenTab = nullptr;
    m_model.pasteTarget = nullptr;
}

void AppClipboardWiring::openTab()
{
    if (ShellCoordinator *shell = m_shell())
        shell->openTab(ModuleID(u"clipboard"_s));
}

} // namespace orvi
