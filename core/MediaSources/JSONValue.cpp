/*
 * Wraps a QJsonValue so any JSON text, scalars included, can be decoded, encoded, read by kind,
 * and compared or hashed by content. Nested arrays and objects are not handed out raw. Each
 * accessor that descends rewraps every child through fromJson, so undefined turns into null at
 * every depth. Equality and hashing walk the same structure recursively, and they agree: equal
 * values hash alike.
 */
#include "core/MediaSources/JSONValue.hpp"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace orvi {

JSONValue JSONValue::fromJson(const QJsonValue &value)
{
    // Mapping undefined to null here lets kind(), equality and hashing treat a failed lookup like
    // an explicit null.
    return JSONValue(value.isUndefined() ? QJsonValue(QJsonValue::Null) : value);
}

JSONValue JSONValue::array(const QList<JSONValue> &values)
{
    QJsonArray array;
    for (const JSONValue &v : values)
        array.append(v.m_value);
    return JSONValue(array);
}

std::expected<JSONValue, QString> JSONValue::decode(QByteArrayView bytes)
{
    // The document parser takes only arrays and objects at the top: wrap the text in one array and
    // insist on exactly one element, so "1,2" or "" cannot slip through.
    QByteArray wrapped;
    wrapped.reserve(bytes.size() + 2);
    wrapped.append('[').append(bytes).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::unexpected(u"JSON inválido"_s);
    return fromJson(document.array().first());
}

QByteArray JSONValue::encode() const
{
    // Encodes inside a one-element array so scalars can be written too, then strips the brackets.
    // For example 1.5 becomes "[1.5]" and then "1.5".
    const QByteArray text = QJsonDocument(QJsonArray {m_value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

JSONValue::Kind JSONValue::kind() const
{
    switch (m_value.type()) {
    case QJsonValue::Bool:
        return Kind::boolean;
    case QJsonValue::Double:
        return Kind::number;
    case QJsonValue::String:
        return Kind::string;
    case QJsonValue::Array:
        return Kind::array;
    case QJsonValue::Object:
        return Kind::object;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // Null and undefined both fall out of the switch to the null kind.
    return Kind::null;
}

std::optional<JSONValue> JSONValue::operator[](const QString &key) const
{
    if (!m_value.isObject())
        return std::nullopt;
    const QJsonObject object = m_value.toObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    // A member holding JSON null comes back as a null value, whereas an absent key gives none.
    return fromJson(it.value());
}

std::optional<bool> JSONValue::boolValue() const
{
    return m_value.isBool() ? std::optional(m_value.toBool()) : std::nullopt;
}

std::optional<double> JSONValue::numberValue() const
{
    return m_value.isDouble() ? std::optional(m_value.toDouble()) : std::nullopt;
}

std::optional<QString> JSONValue::stringValue() const
{
    return m_value.isString() ? std::optional(m_value.toString()) : std::nullopt;
}

std::optional<QList<JSONValue>> JSONValue::arrayValue() const
{
    if (!m_value.isArray())
        return std::nullopt;
    QList<JSONValue> values;
    for (const QJsonValue &v : m_value.toArray())
        values.append(fromJson(v));
    return values;
}

std::optional<JSONObject> JSONValue::objectValue() const
{
    return m_value.isObject() ? std::optional(m_value.toObject()) : std::nullopt;
}

// Comparing kinds first keeps false apart from 0 and "1" apart from 1. Children are rewrapped so
// nested comparisons go through this same operator.
bool operator==(const JSONValue &a, const JSONValue &b)
{
    const JSONValue::Kind kind = a.kind();
    if (kind != b.kind())
        return false;
    switch (kind) {
    case JSONValue::Kind::null:
        return true;
    case JSONValue::Kind::boolean:
        return a.m_value.toBool() == b.m_value.toBool();
    case JSONValue::Kind::number:
        return a.m_value.toDouble() == b.m_value.toDouble();
    case JSONValue::Kind::string:
        return a.m_value.toString() == b.m_value.toString();
    case JSONValue::Kind::array: {
        const QJsonArray x = a.m_value.toArray();
        const QJsonArray y = b.m_value.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (JSONValue::fromJson(x.at(i)) != JSONValue::fromJson(y.at(i)))
                return false;
        return true;
    }
    case JSONValue::Kind::object: {
        const QJsonObject x = a.m_value.toObject();
        const QJsonObject y = b.m_value.toObject();
        if (x.size() != y.size())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            const auto other = y.constFind(it.key());
            // The sizes already match, so finding each key of x in y with an equal value proves
            // the key sets are the same.
            if (other == y.constEnd()
                || JSONValue::fromJson(it.value()) != JSONValue::fromJson(other.value()))
                return false;
        }
        return true;
    }
    }
    return false;
}

size_t qHash(const JSONValue &value, size_t seed) noexcept
{
    const JSONValue::Kind kind = value.kind();
    // Case numbers: null 0, bool 1, number 2, string 3, array 4, object 5.
    static constexpr int caseNumber[] = {1, 2, 3, 4, 5, 0};
    size_t h = ::qHash(caseNumber[int(kind)], seed);
    const QJsonValue &json = value.json();
    switch (kind) {
    case JSONValue::Kind::null:
        return h;
    case JSONValue::Kind::boolean:
        return ::qHash(json.toBool(), h);
    case JSONValue::Kind::number: {
        const double d = json.toDouble();
        // -0 is folded to 0 so the hash agrees with equality, which treats the two as equal.
        return ::qHash(d == 0 ? 0.0 : d, h);
    }
    case JSONValue::Kind::string:
        return ::qHash(json.toString(), h);
    case JSONValue::Kind::array:
        for (const QJsonValue &v : json.toArray())
            h = qHash(JSONValue::fromJson(v), h);
        return h;
    case JSONValue::Kind::object: {
        size_t members = 0;
        const QJsonObject object = json.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            members += qHash(JSONValue::fromJson(it.value()), ::qHash(it.key(), 0));
        return ::qHash(members, h);
    }
    }
    return h;
}

} // namespace orvi
