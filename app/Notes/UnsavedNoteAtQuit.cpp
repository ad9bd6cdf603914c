/*
 * Runs the quit-time flow for note text that no folder could save. settle shows an alert, copies
 * the text to the clipboard and offers it to a clipboard manager. It may then ask the user to
 * paste first, or keep Orvi open. Every async callback checks a weak pointer to this object's life
 * token. m_told, set by stayOpen, lets the next settle end without asking.
 */
#include "app/Notes/UnsavedNoteAtQuit.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "app/Support/DialogNotice.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Alerts.hpp"
#include "platform/ClipboardManager.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
void log(const QString &message)
{
    OrviLog::shared().log(NotesTexts::logCategory, message);
}
} // namespace

UnsavedNoteAtQuit::UnsavedNoteAtQuit(UnsavedNoteServices services)
    : m_services(std::move(services))
{
}

void UnsavedNoteAtQuit::settle(const QString &text, std::function<void(bool end)> done)
{
    // Set only when an earlier stayOpen told the panel. This quit counts as the user's choice to
    // end, so the copy result is ignored.
    if (m_told) {
        log(u"saída confirmada sem guardar o texto da nota"_s);
        // Still on the clipboard, and offered to a manager that may have started since.
        copyAndHandOver(text, [done](bool) { done(true); });
        return;
    }
    if (m_services.activateApp)
        m_services.activateApp();
    m_services.alerts.show(
        NotesTexts::unsavedAtQuit(), [this, life = alive(), text, done](const AlertAnswer &answer) {
            if (life.expired())
                return;
            // Any button but the first ends without the text. A failed alert (no answer) falls
            // through to copying.
            if (answer && *answer != 0) {
                log(u"saída sem o texto da nota, pela escolha do usuário"_s);
                return done(true);
            }
            copyAndHandOver(text, [this, life, answer, done](bool taken) {
                if (life.expired())
                    return;
                if (taken)
                    return done(true);
                // The alert showed but no manager took the text, so the user is asked to paste. If
                // the alert itself failed, Orvi stays open and its error is passed on.
                if (answer)
                    return askToPaste(done);
                stayOpen(done, answer.error());
            });
        });
}

void UnsavedNoteAtQuit::copyAndHandOver(const QString &text, std::function<void(bool taken)> done)
{
    if (m_services.copyText)
        m_services.copyText(text);
    // Without a manager the text lives only on Orvi's own clipboard, so it is reported as not
    // taken.
    if (!m_services.clipboardManager)
        return done(false);
    m_services.clipboardManager->handOver([done](bool taken) {
        log(taken ? u"o gerenciador de clipboard guardou o texto da nota"_s
                  : u"nenhum gerenciador de clipboard guardou o texto da nota"_s);
        done(taken);
    });
}

void UnsavedNoteAtQuit::askToPaste(std::function<void(bool end)> done)
{
    m_services.alerts.show(
        NotesTexts::pasteBeforeQuit(), [this, life = alive(), done](const AlertAnswer &answer) {
            if (life.expired())
                return;
            // Button 0 ends Orvi. The other button, or a failed alert, keeps it open; the error is
            // passed only when the alert could not show.
            if (answer && *answer == 0)
                return done(true);
            stayOpen(done, answer ? std::nullopt : std::optional(answer.error()));
        });
}

void UnsavedNoteAtQuit::stayOpen(
    const std::function<void(bool end)> &done, const std::optional<QString> &unshown)
{
    log(u"o Orvi continua aberto: o texto da nota está só no clipboard e no editor"_s);
    // No alert could ask: the panel says how to end without the text, and the next quit does.
    m_told = unshown && m_services.notice;
    if (m_told)
        m_services.notice->tell(NotesTexts::onTheClipboardOnly(), *unshown);
    done(false);
}

} // namespace orvi
