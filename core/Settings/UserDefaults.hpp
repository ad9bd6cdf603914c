#pragma once

// The user's preferences: typed values by key, kept across runs. The interface sits in core so that
// the settings stores, which are pure rules over such a domain, live and are tested in core; the
// adapters (memory, JSON file) implement it outside.
// Values are bools, integers (qint64), doubles, texts, text lists, dictionaries (QVariantMap of
// these kinds) and raw bytes (QByteArray). Reading converts between kinds as DefaultsValue says.

#include "core/Settings/DefaultsValue.hpp"

#include <QString>
#include <QVariant>

namespace orvi {

class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The stored value, or an invalid QVariant when the key holds nothing.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;

    bool contains(const QString &key) const { return value(key).isValid(); }
    bool boolValue(const QString &key) const { return DefaultsValue::toBool(value(key)); }
    qint64 integerValue(const QString &key) const { return DefaultsValue::toInteger(value(key)); }
    double doubleValue(const QString &key) const { return DefaultsValue::toDouble(value(key)); }
    std::optional<QString> string(const QString &key) const { return DefaultsValue::toString(value(key)); }
    std::optional<QStringList> stringArray(const QString &key) const
    {
        return DefaultsValue::toStringArray(value(key));
    }
    std::optional<QVariantMap> dictionary(const QString &key) const
    {
        return DefaultsValue::toDictionary(value(key));
    }
    std::optional<QByteArray> data(const QString &key) const { return DefaultsValue::toData(value(key)); }

    void setBool(const QString &key, bool v) { setValue(key, QVariant(v)); }
    void setInteger(const QString &key, qint64 v) { setValue(key, QVariant(v)); }
    void setDouble(const QString &key, double v) { setValue(key, QVariant(v)); }
    void setString(const QString &key, const QString &v) { setValue(key, QVariant(v)); }
    void setStringArray(const QString &key, const QStringList &v) { setValue(key, QVariant(v)); }
    void setDictionary(const QString &key, const QVariantMap &v) { setValue(key, QVariant(v)); }
    void setData(const QString &key, const QByteArray &v) { setValue(key, QVariant(v)); }
};

} // namespace orvi
