#pragma once

// A generic JSON value over QJsonValue, for payloads whose keys and types vary from line to line:
// decoded from any JSON document (top-level scalars included), compared and hashed by content.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <expected>
#include <optional>

namespace orvi {

// Members keyed by text; a member may hold JSON null.
using JSONObject = QJsonObject;

class JSONValue {
public:
    enum class Kind { boolean, number, string, array, object, null };

    JSONValue() = default; // null
    // An undefined QJsonValue counts as null.
    static JSONValue fromJson(const QJsonValue &value);
    static JSONValue boolean(bool value) { return fromJson(QJsonValue(value)); }
    static JSONValue number(double value) { return fromJson(QJsonValue(value)); }
    static JSONValue string(const QString &value) { return fromJson(QJsonValue(value)); }
    static JSONValue object(const JSONObject &value) { return fromJson(QJsonValue(value)); }
    static JSONValue array(const QList<JSONValue> &values);

    // One JSON value, scalars included; fails with "JSON inválido" on empty or malformed text,
    // on trailing text, on numbers out of range and on nesting beyond the decoder's limit.
    static std::expected<JSONValue, QString> decode(QByteArrayView bytes);
    // Compact JSON text of the value.
    QByteArray encode() const;

    Kind kind() const;
    const QJsonValue &json() const { return m_value; }
    // The member of an object value; none when absent or when this is not an object.
    std::optional<JSONValue> operator[](const QString &key) const;
    std::optional<bool> boolValue() const;
    std::optional<double> numberValue() const;
    std::optional<QString> stringValue() const;
    std::optional<QList<JSONValue>> arrayValue() const;
    std::optional<JSONObject> objectValue() const;

    // Same kind and equal payloads: numbers as doubles (0 equals -0), arrays in order, objects
    // regardless of key order.
    friend bool operator==(const JSONValue &a, const JSONValue &b);

private:
    explicit JSONValue(const QJsonValue &value)
        : m_value(value)
    {
    }

    QJsonValue m_value;
};

size_t qHash(const JSONValue &value, size_t seed = 0) noexcept;

} // namespace orvi
