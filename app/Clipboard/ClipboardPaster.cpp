/*
 * Writes a history entry back to the system clipboard and optionally follows it with a synthesized
 * Ctrl+V. The paste goes out only with accessibility permission and only when the target
 * application is in front; otherwise the user is asked to paste. The plain-text paste reads the
 * current clipboard through a callback, shapes the text there and posts the result to the main
 * queue. Every shared value is a reference into ClipboardModel, so flags and callbacks are read
 * live. Each delayed step captures a QPointer and does nothing once the paster is gone.
 */
#include "app/Clipboard/ClipboardPaster.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/PasteboardReader.hpp"
#include "core/Clipboard/ClipboardFilesState.hpp"
#include "core/Pasteboard/PasteboardInspector.hpp"
#include "platform/Clock.hpp"
#include "platform/KeySynth.hpp"
#include "platform/Pasteboard.hpp"
#include "platform/Permissions.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr qint64 plainTextReadLimit = 1'000'000;
constexpr double bannerSeconds = ClipboardModel::bannerSeconds;
constexpr double pasteHintSeconds = ClipboardModel::pasteHintSeconds;
constexpr double flashSeconds = ClipboardModel::flashSeconds;
constexpr double modifierPollInterval = ClipboardModel::modifierPollInterval;
constexpr double modifierMaxWait = ClipboardModel::modifierMaxWait;
} // namespace

// Each member aliases a field of the model, so the model must outlive the paster.
ClipboardPaster::ClipboardPaster(ClipboardModel &model)
    : m_model(model)
    , m_s(model.m_s)
    , m_history(model.m_history)
    , m_persistence(model.m_persistence)
    , m_intake(model.m_intake)
    , m_active(model.m_active)
    , m_pasteOnClick(model.m_pasteOnClick)
    , m_itemLimitMB(model.m_itemLimitMB)
    , requestCollapse(model.requestCollapse)
    , requestOpenTab(model.requestOpenTab)
    , pasteTarget(model.pasteTarget)
{
}

ClipboardPaster::~ClipboardPaster()
{
    // Cancels readContents calls still holding a token from m_closing.
    m_closing.request_stop();
}

void ClipboardPaster::showBanner(const QString &text, double seconds)
{
    m_model.showBanner(text, seconds);
}

// Returns false without writing when an image has no stored file or its blob can't be read, or
// when every listed file is missing. The missing-image banner shows only when a disk store exists.
bool ClipboardPaster::copyBack(const ClipboardItem &item)
{
    QList<PasteboardEntry> entries;
    if (const QString *text = item.content.asText()) {
        entries = {{PasteboardTypes::plainText, text->toUtf8()}};
    } else if (const ImageDescriptor *image = item.content.asImage()) {
        if (!image->storedFileName)
            return false;
        const std::optional<QByteArray> bytes = m_persistence.readBlob(*image->storedFileName);
        if (!bytes) {
            if (m_persistence.store())
                showBanner(u"A imagem não está mais no disco."_s, bannerSeconds);
            return false;
        }
        entries = {{PasteboardTypes::png, *bytes}};
    } else if (const QStringList *paths = item.content.asFiles()) {
        const ClipboardFilesState state = m_model.filesState(*paths);
        if (state.allMissing()) {
            showBanner(u"Arquivo não encontrado. Foi movido ou apagado."_s, bannerSeconds);
            return false;
        }
        // Only paths that still exist go into the URI list; missing ones are dropped silently.
        entries = {{PasteboardTypes::uriList, PasteboardReader::uriList(state.existing)}};
    }
    // The write's result goes to the intake, so it can tell this change from one made by another
    // application.
    m_intake.markOwnWrite(m_s.pasteboard.write(entries));
    // Touching with the current time refreshes the entry's timestamp. The new order is then
    // published and a delayed save is scheduled.
    m_history.touch(item.id, m_s.clock.now());
    m_model.publishItems();
    m_persistence.scheduleSave(false);
    flashCopied(item.id);
    return true;
}

void ClipboardPaster::flashCopied(const QUuid &id)
{
    // The token ties the timer to this flash, and the signal fires only when expire accepts that
    // token.
    const qint64 token = m_copyFlash.begin(id, m_s.clock.now());
    Q_EMIT m_model.copyFlashChanged();
    m_s.mainQueue.after(flashSeconds, [self = QPointer(this), token] {
        if (self && self->m_copyFlash.expire(token))
            Q_EMIT self->m_model.copyFlashChanged();
    });
}

bool ClipboardPaster::isFlashingCopied(const QUuid &id) const
{
    return m_copyFlash.isActive(id, m_s.clock.now());
}

void ClipboardPaster::use(const ClipboardItem &item, bool forcePaste)
{
    // Stops when copy-back failed. Also stops when the caller didn't force a paste and
    // paste-on-click is off; the entry stays copied. Example: forcePaste=false and
    // m_pasteOnClick=false gives a copy only.
    if (!copyBack(item) || !(forcePaste || m_pasteOnClick))
        return;
    const bool granted = accessibilityGranted();
    if (requestCollapse)
        requestCollapse();
    // Entries used from the list never wait for released modifiers; only the plain-text paste
    // does.
    perform(granted ? PasteAction::writeThenSimulatePaste : PasteAction::writeThenAskUserToPaste, false);
}

bool ClipboardPaster::accessibilityGranted() const
{
    // With no permissions service, accessibility counts as granted.
    return !m_s.permissions || m_s.permissions->isAccessibilityTrusted();
}

// What the plain-text paste found on the clipboard: the text to write, with the types whose
// markers it keeps.
struct ClipboardPaster::PlainTextRead {
    enum class Kind { text, tooLarge, nothing };
    Kind kind = Kind::nothing;
    QByteArray normalizedUTF8;
    QStringList types;
};

void ClipboardPaster::pastePlainTextFromCurrentPasteboard()
{
    if (!m_active)
        return;
    // The callback captures only values, a QPointer and the queue. The result is handed to the
    // main queue, and `this` is used only there.
    m_s.pasteboard.readContents(m_closing.get_token(),
        [limit = m_history.policy.maxItemBytes, self = QPointer(this), &queue = m_s.mainQueue](
            PasteboardContents &contents) {
            using Kind = PlainTextRead::Kind;
            PlainTextRead found;
            std::optional<QString> text;
            // Sources are tried in order: plain text bounded by the history's maxItemBytes, then a
            // file list read with a 1,000,000-byte limit. Example: blank text plus copied files
            // gives the files' plain text. Oversized text stops the search as tooLarge.
            PasteboardBytes bytes = contents.boundedData(PasteboardTypes::plainText, limit);
            if (bytes.kind == PasteboardBytes::Kind::tooLarge)
                found.kind = Kind::tooLarge;
            else if (QString utf8 = QString::fromUtf8(std::exchange(bytes.bytes, {}));
                     !utf8.trimmed().isEmpty())
                text = std::move(utf8);
            else if (const PasteboardRead read = PasteboardReader::read(contents, plainTextReadLimit);
                     read.kind == PasteboardRead::Kind::files)
                text = PlainTextExtractor::plainText(ClipboardContent::files(read.paths));
            if (text) {
                // The clipboard's types travel with the text, so its markers can be written again.
                found = {Kind::text, PlainTextExtractor::normalize(*text).toUtf8(), contents.types()};
                text.reset();
            }
            queue.post([self, found = std::move(found)] {
                if (self)
                    self->pastePlainText(found);
            });
        });
}

void ClipboardPaster::pastePlainText(const PlainTextRead &read)
{
    // Checked again because the module may have been switched off between the read and this post.
    if (!m_active)
        return;
    PasteAction action = PasteAction::nothingToPaste;
    if (read.kind == PlainTextRead::Kind::text) {
        // The markers stay: a concealed secret stays concealed as plain text.
        QList<PasteboardEntry> entries {{PasteboardTypes::plainText, read.normalizedUTF8}};
        // Each marker goes in as its own type with empty data.
        for (const PasteboardMarker marker : PasteboardInspector::markers(read.types))
            entries.append({PasteboardMarkers::rawValue(marker), {}});
        m_intake.markOwnWrite(m_s.pasteboard.write(entries));
        action = PastePlan::plan(true, accessibilityGranted());
    }
    if (requestCollapse)
        requestCollapse();
    // Oversized text is never written. The tab opens with a banner naming the limit in MB.
    if (read.kind == PlainTextRead::Kind::tooLarge) {
        if (requestOpenTab)
            requestOpenTab();
        return showBanner(u"O texto do clipboard passa de %1 MB, o limite por item dos Ajustes do Clipboard: "
                          u"não foi colado."_s.arg(m_itemLimitMB),
            bannerSeconds);
    }
    // When nothing was found, the action is still nothingToPaste, which opens the tab with a
    // banner.
    perform(action, true);
}

void ClipboardPaster::perform(PasteAction action, bool waitForModifiers)
{
    switch (action) {
    case PasteAction::writeThenAskUserToPaste:
        if (requestOpenTab)
            requestOpenTab();
        showBanner(PastePlan::message(action), pasteHintSeconds);
        return;
    case PasteAction::nothingToPaste:
        if (requestOpenTab)
            requestOpenTab();
        showBanner(PastePlan::message(action), bannerSeconds);
        return;
    case PasteAction::writeThenSimulatePaste:
        break;
    }
    // Waits PastePlan::simulatePasteDelay before any key is sent.
    m_s.mainQueue.after(PastePlan::simulatePasteDelay, [self = QPointer(this), waitForModifiers] {
        if (!self)
            return;
        if (waitForModifiers)
            self->postPasteWhenReleased(self->m_s.clock.uptime() + modifierMaxWait);
        else
            self->postPaste();
    });
}

void ClipboardPaster::postPasteWhenReleased(double deadline)
{
    // Polls every modifierPollInterval while a modifier is held and the deadline hasn't passed, so
    // the user's own keys don't combine with the synthesized Ctrl+V.
    if (m_s.keys.modifiersHeld() && m_s.clock.uptime() < deadline) {
        m_s.mainQueue.after(modifierPollInterval, [self = QPointer(this), deadline] {
            if (self)
                self->postPasteWhenReleased(deadline);
        });
        return;
    }
    postPaste();
}

void ClipboardPaster::postPaste()
{
    // The keys go to whoever has the keyboard: only to the application the user pasted for.
    const std::optional<RunningApplication> target = pasteTarget ? pasteTarget() : std::nullopt;
    const std::optional<RunningApplication> front
        = m_s.workspace ? m_s.workspace->frontApplication() : std::nullopt;
    // An unknown target, no workspace, or a different front process all fall back to asking the
    // user to paste.
    if (!target || !front || target->pid != front->pid)
        return perform(PasteAction::writeThenAskUserToPaste, false);
    // A failed key post leaves the text on the clipboard and asks for a manual Ctrl+V.
    if (!m_s.keys.postPaste())
        showBanner(u"Não consegui simular o Ctrl+V. Aperte Ctrl+V."_s, bannerSeconds);
}

} // namespace orvi
