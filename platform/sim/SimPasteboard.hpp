#pragma once

// An in-memory clipboard. Tests read what the program wrote and play another application that
// copies something.

#include "platform/Pasteboard.hpp"

namespace orvi {

class SimPasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    qint64 write(const QList<PasteboardEntry> &entries) override;

    // Another application's copy: replaces the contents and counts one change.
    void copyFromOtherApplication(const QList<PasteboardEntry> &entries) { write(entries); }
    // The entries as last written, in order.
    const QList<PasteboardEntry> &entries() const { return m_entries; }

private:
    QList<PasteboardEntry> m_entries;
    qint64 m_changeCount = 0;
};

} // namespace orvi
