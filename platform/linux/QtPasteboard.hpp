#pragma once

// The desktop's clipboard through QClipboard. Every type a write declares is offered as written,
// marker types without bytes included; the change count is our own counter, moved once by each of
// our writes and once by every change that another application makes (Qt hears of those through
// XFixes). The password managers' hint (x-kde-passwordManagerHint = secret) is reported as the
// concealed marker. Reads of the contents run on a thread of their own over Orvi's own X
// connection, which learns the size before the bytes (QClipboard takes them all first, on the main
// thread); without X they run at once through QClipboard. In a Wayland session whose compositor
// offers data-control, the Wayland clipboard is read directly as well: a copy made in a Wayland
// window is a change when it is made (XWayland passes it to X11 only at the next X11 focus), and
// the read of such a change sees the Wayland selection. Then an X11 change counts only under an
// owner X11 names (X11ClipboardChange).

#include "platform/Pasteboard.hpp"
#include "platform/linux/ThreadWorkerQueue.hpp"
#include "platform/linux/WaylandDataControl.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QObject>
#include <memory>
#include <optional>

class QClipboard;
class QMimeData;

namespace orvi {

class QtPasteboard final : public QObject, public Pasteboard {
public:
    // `queue` paces the Wayland reader's new connections after a loss.
    QtPasteboard(QClipboard *clipboard, MainQueue &queue, QObject *parent = nullptr);
    // Stops the read in flight and waits for it.
    ~QtPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    qint64 write(const QList<PasteboardEntry> &entries) override;
    void readContents(std::stop_token stop, std::function<void(PasteboardContents &)> read) override;
    // The compositor's clipboard is being read through its data-control.
    bool readsWaylandClipboard() const { return m_wayland.isReading(); }

private:
    void waylandSelected(quint64 selection);
    // What types() and data() read: Orvi's write, else the X11 clipboard.
    const QMimeData *contents() const;

    QClipboard *m_clipboard;
    qint64 m_changeCount = 0;
    // The Wayland selection that made the last change; none when X11 made it.
    std::optional<quint64> m_waylandSelection;
    bool m_writing = false;
    // Orvi's last write, read back from here until another program's copy replaces it on X11: a
    // mirror of it the compositor took serves no read while no X11 window has focus.
    std::unique_ptr<QMimeData> m_written;
    // Made by the first read (on the main thread), not at launch; then used by the reads' thread
    // only, one read at a time.
    std::optional<XcbConnection> m_readConnection;
    std::stop_source m_closing;
    WaylandDataControl m_wayland;
    // Last, so that it goes first: the read in flight ends before what it uses.
    ThreadWorkerQueue m_reads {QStringLiteral("app.orvi.clipboard.read")};
};

} // namespace orvi
