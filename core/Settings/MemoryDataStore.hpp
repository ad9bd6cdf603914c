#pragma once

// Bytes kept in memory, for places that must not touch the user defaults. Not thread-safe.

#include "core/Settings/DataStoring.hpp"

#include <QHash>

namespace orvi {

class MemoryDataStore final : public DataStoring {
public:
    std::optional<QByteArray> storedData(const QString &key) const override
    {
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional<QByteArray>(*it);
    }
    void storeData(const std::optional<QByteArray> &data, const QString &key) override
    {
        if (data)
            values.insert(key, *data);
        else
            values.remove(key);
    }

    QHash<QString, QByteArray> values;
};

} // namespace orvi
