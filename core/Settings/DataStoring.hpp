#pragma once

// Raw bytes by key: where structured settings documents are kept.

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvi {

class DataStoring {
public:
    virtual ~DataStoring() = default;
    virtual std::optional<QByteArray> storedData(const QString &key) const = 0;
    // Storing none removes the key.
    virtual void storeData(const std::optional<QByteArray> &data, const QString &key) = 0;
};

} // namespace orvi
