#pragma once

// The desktop's clipboard through QClipboard. Every type a write declares is offered as written,
// marker types without bytes included; the change count is our own counter, moved once by each of
// our writes and once by every change that another application makes (Qt hears of those through
// XFixes). The password managers' hint (x-kde-passwordManagerHint = secret) is reported as the
// concealed marker. The owner is the CLIPBOARD selection owner's _NET_WM_PID, where it has one.
// Bounded reads of another application's data go over Orvi's own X connection, which learns the
// size before the bytes (QClipboard takes them all first).

#include "platform/Pasteboard.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QObject>

class QClipboard;

namespace orvi {

class QtPasteboard final : public QObject, public Pasteboard {
public:
    explicit QtPasteboard(QClipboard *clipboard, QObject *parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    qint64 write(const QList<PasteboardEntry> &entries) override;
    std::optional<PasteboardOwner> owner() const override;
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) const override;

private:
    QClipboard *m_clipboard;
    mutable XcbConnection m_x;
    // The owner's targets, learnt once per change.
    mutable std::optional<QList<xcb_atom_t>> m_targets;
    mutable qint64 m_targetsChangeCount = -1;
    qint64 m_changeCount = 0;
    bool m_writing = false;
};

} // namespace orvi
