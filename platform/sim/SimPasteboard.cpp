/*
 * Backs the in-memory clipboard with a list of entries and a change counter. write replaces the
 * entries, counts one change, notifies observers and returns the new count. readContents hands the
 * caller's read a Contents view at once, or queues it while holdsReads is set, and runHeldRead
 * drains that queue oldest first. A queued read on the Wayland source keeps a copy of the entries
 * from when it was queued, so later writes do not reach it.
 */
#include "platform/sim/SimPasteboard.hpp"

namespace orvi {

// The entries as they are when asked, nothing once the read is stopped; or those of the Wayland
// offer, which a stop does not end.
class SimPasteboard::Contents final : public PasteboardContents {
public:
    Contents(const SimPasteboard &pasteboard, std::stop_token stop,
        std::optional<QList<PasteboardEntry>> offer = std::nullopt)
        : m_pasteboard(pasteboard)
        , m_stop(std::move(stop))
        , m_offer(std::move(offer))
    {
    }
    QStringList types() override
    {
        // Without an offer the view is live: it shows the entries at the moment of asking and
        // nothing once the stop is requested.
        if (!m_offer)
            return m_stop.stop_requested() ? QStringList() : m_pasteboard.types();
        QStringList types;
        for (const PasteboardEntry &entry : *m_offer)
            types.append(entry.type);
        return types;
    }
    std::optional<PasteboardOwner> owner() override
    {
        // The owner is hidden both after a stop and for an offer.
        return m_stop.stop_requested() || m_offer ? std::nullopt : m_pasteboard.owner;
    }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override
    {
        // Late types answer unfinished before anything else, even for an offer or a stopped read.
        if (m_pasteboard.lateTypes.contains(type))
            return {PasteboardBytes::Kind::unfinished, {}};
        if (!m_offer)
            return PasteboardBytes::bounded(
                m_stop.stop_requested() ? std::nullopt : m_pasteboard.data(type), maxBytes);
        for (const PasteboardEntry &entry : *m_offer)
            if (entry.type == type)
                return PasteboardBytes::bounded(entry.data, maxBytes);
        return {};
    }
    PasteboardSource source() const override
    {
        return m_offer ? PasteboardSource::wayland : m_pasteboard.source;
    }

private:
    // A reference, so a Contents must not outlive the pasteboard that made it.
    const SimPasteboard &m_pasteboard;
    std::stop_token m_stop;
    std::optional<QList<PasteboardEntry>> m_offer;
};

QStringList SimPasteboard::types() const
{
    QStringList types;
    for (const PasteboardEntry &entry : m_entries)
        types.append(entry.type);
    return types;
}

std::optional<QByteArray> SimPasteboard::data(const QString &type) const
{
    for (const PasteboardEntry &entry : m_entries)
        if (entry.type == type)
            return entry.data;
    return std::nullopt;
}

qint64 SimPasteboard::write(const QList<PasteboardEntry> &entries)
{
    m_entries = entries;
    ++m_changeCount;
    m_changed.notify();
    return m_changeCount;
}

void SimPasteboard::readContents(std::stop_token stop, std::function<void(PasteboardContents &)> read)
{
    if (holdsReads) {
        // Only the Wayland source takes a copy: write A, hold a read, write B, run it, and Wayland
        // sees A while X11 sees B.
        m_held.push_back({std::move(stop), std::move(read),
            source == PasteboardSource::wayland ? std::optional(m_entries) : std::nullopt});
        return;
    }
    Contents contents(*this, std::move(stop));
    read(contents);
}

bool SimPasteboard::runHeldRead()
{
    if (m_held.empty())
        return false;
    // The entry leaves the queue before its read runs, so a read that queues another one finds the
    // queue consistent.
    HeldRead held = std::move(m_held.front());
    m_held.pop_front();
    Contents contents(*this, std::move(held.stop), std::move(held.offer));
    held.read(contents);
    return true;
}

} // namespace orvi
