#pragma once

// Bytes kept as data values of the user defaults.

#include "core/Settings/DataStoring.hpp"
#include "core/Settings/UserDefaults.hpp"

namespace orvi {

class DefaultsDataStore final : public DataStoring {
public:
    // The defaults must outlive the store.
    explicit DefaultsDataStore(UserDefaults &defaults)
        : m_defaults(&defaults)
    {
    }

    // None when the key is absent or holds something other than data.
    std::optional<QByteArray> storedData(const QString &key) const override { return m_defaults->data(key); }
    void storeData(const std::optional<QByteArray> &data, const QString &key) override
    {
        if (data)
            m_defaults->setData(key, *data);
        else
            m_defaults->remove(key);
    }

    UserDefaults &defaults() const { return *m_defaults; }

private:
    UserDefaults *m_defaults;
};

} // namespace orvi
