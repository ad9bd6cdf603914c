#include "platform/sim/SimPasteboard.hpp"

namespace orvi {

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
    return ++m_changeCount;
}

} // namespace orvi
