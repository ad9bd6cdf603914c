#pragma once

// One settings record kept as a JSON document under one key, with a default and a sanitizing step.
// A record type provides `QJsonObject toJson() const` and `static std::optional<T> fromJson(const
// QJsonValue &)`.

#include "core/Settings/DataStoring.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <concepts>
#include <functional>
#include <optional>

namespace orvi {

template <typename T>
concept JsonSettingsRecord = requires(const T &record, const QJsonValue &json)
{
    {
        record.toJson()
        } -> std::convertible_to<QJsonObject>;
    {
        T::fromJson(json)
        } -> std::same_as<std::optional<T>>;
};

template <JsonSettingsRecord T> class JSONSettingsStore {
public:
    using Sanitize = std::function<T(const T &)>;

    // The data store must outlive this one. Reads nothing yet.
    JSONSettingsStore(QString key, DataStoring &store, T defaultValue, Sanitize sanitize = {})
        : m_key(std::move(key))
        , m_store(&store)
        , m_defaultValue(std::move(defaultValue))
        , m_sanitize(std::move(sanitize))
    {
    }

    // The stored record, sanitized; the default (as it is) when nothing is stored or the bytes do not
    // decode. Undecodable bytes stay in place until the next save.
    T load() const
    {
        const std::optional<QByteArray> data = m_store->storedData(m_key);
        if (!data)
            return m_defaultValue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
        if (error.error != QJsonParseError::NoError)
            return m_defaultValue;
        const QJsonValue root
            = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        const std::optional<T> decoded = T::fromJson(root);
        return decoded ? sanitized(*decoded) : m_defaultValue;
    }

    // Sanitizes, then stores the compact JSON text.
    void save(const T &value)
    {
        m_store->storeData(QJsonDocument(sanitized(value).toJson()).toJson(QJsonDocument::Compact), m_key);
    }

    const QString &key() const { return m_key; }
    const T &defaultValue() const { return m_defaultValue; }

private:
    T sanitized(const T &value) const { return m_sanitize ? m_sanitize(value) : value; }

    QString m_key;
    DataStoring *m_store;
    T m_defaultValue;
    Sanitize m_sanitize;
};

} // namespace orvi
