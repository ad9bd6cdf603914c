#pragma once

// Note text that no folder took at quit. Orvi does not end while its memory holds the only copy:
// the text goes to the clipboard and to the desktop's clipboard manager, and without a manager
// Orvi ends only on the user's word.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Alerts;
class ClipboardManager;
class DialogNotice;

struct UnsavedNoteServices {
    Alerts &alerts;
    // Puts a text on the clipboard, which Orvi serves while it runs.
    std::function<qint64(const QString &text)> copyText;
    std::function<void()> activateApp;
    // Without it no manager is known to keep the clipboard.
    ClipboardManager *clipboardManager = nullptr;
    // Where what an alert could not show is told; without it, only the log tells.
    DialogNotice *notice = nullptr;
};

class UnsavedNoteAtQuit {
public:
    explicit UnsavedNoteAtQuit(UnsavedNoteServices services);

    // Keeps `text` for the user; `done(true)` when Orvi may end, false when it stays open (the text
    // on the clipboard and in the editor). A quit after the panel said how to end without the text
    // is the user's word.
    void settle(const QString &text, std::function<void(bool end)> done);

private:
    void copyAndHandOver(const QString &text, std::function<void(bool taken)> done);
    void askToPaste(std::function<void(bool end)> done);
    // `unshown`: why the alert that would have asked could not show.
    void stayOpen(const std::function<void(bool end)> &done, const std::optional<QString> &unshown);
    // Answers that come after this object is gone do nothing.
    std::weak_ptr<int> alive() const { return m_life; }

    UnsavedNoteServices m_services;
    // The panel told the user that choosing to quit again ends Orvi without the text.
    bool m_told = false;
    std::shared_ptr<int> m_life = std::make_shared<int>();
};

} // namespace orvi
