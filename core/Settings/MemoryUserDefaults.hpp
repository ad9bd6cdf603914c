#pragma once

// User defaults kept in memory: the adapter of tests and headless runs.

#include "core/Settings/UserDefaults.hpp"

#include <QVariantMap>

namespace orvi {

class MemoryUserDefaults final : public UserDefaults {
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }
    QStringList keys() const override { return m_values.keys(); }

private:
    QVariantMap m_values;
};

} // namespace orvi
