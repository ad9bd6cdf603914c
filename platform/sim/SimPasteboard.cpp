#include "platform/sim/SimPasteboard.hpp"

namespace orvi {

// The entries as they are when asked; nothing once the read is stopped.
class SimPasteboard::Contents final : public PasteboardContents {
public:
    Contents(const SimPasteboard &pasteboard, std::stop_token stop)
        : m_pasteboard(pasteboard)
        , m_stop(std::move(stop))
    {
    }
    QStringList types() override { return m_stop.stop_requested() ? QStringList() : m_pasteboard.types(); }
    std::optional<PasteboardOwner> owner() override
    {
        return m_stop.stop_requested() ? std::nullopt : m_pasteboard.owner;
    }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override
    {
        return PasteboardBytes::bounded(
            m_stop.stop_requested() ? std::nullopt : m_pasteboard.data(type), maxBytes);
    }
    PasteboardSource source() const override { return m_pasteboard.source; }

private:
    const SimPasteboard &m_pasteboard;
    std::stop_token m_stop;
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
        m_held.push_back({std::move(stop), std::move(read)});
        return;
    }
    Contents contents(*this, std::move(stop));
    read(contents);
}

bool SimPasteboard::runHeldRead()
{
    if (m_held.empty())
        return false;
    HeldRead held = std::move(m_held.front());
    m_held.pop_front();
    Contents contents(*this, std::move(held.stop));
    held.read(contents);
    return true;
}

} // namespace orvi
