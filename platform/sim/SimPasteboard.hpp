#pragma once

// An in-memory clipboard. Tests read what the program wrote and play another application that
// copies something. Reads run at once on the caller's thread, or wait until the test lets them
// through one by one, so that a change can land while one is in flight.

#include "platform/Pasteboard.hpp"

#include <deque>

namespace orvi {

class SimPasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    qint64 write(const QList<PasteboardEntry> &entries) override;
    void readContents(std::stop_token stop, std::function<void(PasteboardContents &)> read) override;

    // Another application's copy: replaces the contents and counts one change.
    void copyFromOtherApplication(const QList<PasteboardEntry> &entries) { write(entries); }
    // The entries as last written, in order.
    const QList<PasteboardEntry> &entries() const { return m_entries; }
    // The owner reads report.
    std::optional<PasteboardOwner> owner;
    // The clipboard reads report they see. A read of the Wayland one sees the copy that made the
    // change it was asked for, whatever came after (as the compositor's offer holds it).
    PasteboardSource source = PasteboardSource::x11;
    // Types whose owner does not hand them over in time: reads of them answer unfinished.
    QStringList lateTypes;

    // While set, reads wait for runHeldRead() instead of running at once.
    bool holdsReads = false;
    int heldReadCount() const { return int(m_held.size()); }
    // Runs the oldest waiting read with the contents as they are now; false when none waits.
    bool runHeldRead();

private:
    class Contents;
    struct HeldRead {
        std::stop_token stop;
        std::function<void(PasteboardContents &)> read;
        std::optional<QList<PasteboardEntry>> offer;
    };

    QList<PasteboardEntry> m_entries;
    qint64 m_changeCount = 0;
    std::deque<HeldRead> m_held;
};

} // namespace orvi
