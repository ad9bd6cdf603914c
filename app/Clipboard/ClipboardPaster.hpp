#pragma once

// Copy-back and paste: an entry written back to the clipboard (and flashed as copied), the
// synthesized Ctrl+V when it is allowed and goes to the right application, and the plain-text paste
// of what the clipboard holds now.

#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/PastePlan.hpp"
#include "core/Panel/CopyFlash.hpp"
#include "platform/Workspace.hpp"

#include <QObject>
#include <QUuid>
#include <functional>
#include <optional>
#include <stop_token>

namespace orvi {

class ClipboardIntake;
class ClipboardModel;
class ClipboardPersistence;
struct ClipboardServices;

class ClipboardPaster final : public QObject {
public:
    explicit ClipboardPaster(ClipboardModel &model);
    ~ClipboardPaster() override;

    const CopyFlash<QUuid> &copyFlash() const { return m_copyFlash; }
    bool copyBack(const ClipboardItem &item);
    void use(const ClipboardItem &item, bool forcePaste);
    // Reads the clipboard off the main thread, then writes its plain text and pastes it.
    void pastePlainTextFromCurrentPasteboard();
    bool isFlashingCopied(const QUuid &id) const;
    bool accessibilityGranted() const;

private:
    void flashCopied(const QUuid &id);
    struct PlainTextRead;
    void pastePlainText(const PlainTextRead &read);
    void perform(PasteAction action, bool waitForModifiers);
    void postPasteWhenReleased(double deadline);
    void postPaste();
    void showBanner(const QString &text, double seconds);

    ClipboardModel &m_model;
    ClipboardServices &m_s;
    ClipboardHistory &m_history;
    ClipboardPersistence &m_persistence;
    ClipboardIntake &m_intake;
    const bool &m_active;
    const bool &m_pasteOnClick;
    const qint64 &m_itemLimitMB;
    std::function<void()> &requestCollapse;
    std::function<void()> &requestOpenTab;
    std::function<std::optional<RunningApplication>()> &pasteTarget;
    CopyFlash<QUuid> m_copyFlash;
    // Stops the plain-text paste's reads when the controller goes.
    std::stop_source m_closing;
};

} // namespace orvi
