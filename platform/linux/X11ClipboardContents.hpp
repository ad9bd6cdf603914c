#pragma once

// The CLIPBOARD selection's contents as one read sees them, over a connection of Orvi's own whose
// events the reader takes itself: the owner's targets asked once and named as Qt names them, its
// bytes through X11SelectionReader (the size known first), and its owner by the _NET_WM_PID of
// the owning window. Used on one thread at a time; may wait on the owner, never on the main thread.

#include "platform/Pasteboard.hpp"
#include "platform/linux/X11SelectionReader.hpp"

#include <QHash>

namespace orvi {

class X11ClipboardContents final : public PasteboardContents {
public:
    X11ClipboardContents(
        XcbConnection &x, std::stop_token stop, PasteboardSource source = PasteboardSource::x11);

    QStringList types() override;
    std::optional<PasteboardOwner> owner() override;
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override;
    PasteboardSource source() const override { return m_source; }

    // Targets of the selection protocol itself: they describe the transfer, not the contents.
    static bool isProtocolTarget(const QString &type);
    // Password managers mark a secret by offering this type with the bytes "secret".
    static inline const QString passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");
    // The hint is a word: anything longer is not "secret".
    static constexpr qint64 passwordManagerHintLimit = 64;

private:
    // The owner's targets, asked on first use; none when it did not answer.
    const std::optional<QList<xcb_atom_t>> &offered();
    // The first of these targets the owner offers, else none.
    xcb_atom_t firstOffered(const QList<const char *> &names);
    QString typeName(xcb_atom_t atom);

    XcbConnection &m_x;
    std::stop_token m_stop;
    PasteboardSource m_source;
    X11SelectionReader m_reader;
    std::optional<std::optional<QList<xcb_atom_t>>> m_offered;
    QHash<xcb_atom_t, QString> m_names;
};

} // namespace orvi
