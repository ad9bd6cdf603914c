/*
 * Converts a stored QVariant preference to the kind a caller asks for. The helper numberOf turns
 * booleans, numeric types and numeric texts into one double. Each public converter first tries the
 * exact types it expects and falls back on numberOf or gives nothing.
 */
#include "core/Settings/DefaultsValue.hpp"

#include "core/Text/NumberText.hpp"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvi::DefaultsValue {

namespace {
// Bool and QString are not counted as numbers here; numberOf handles each of them separately.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberOf(const QVariant &v)
{
    // Checked before the numeric types: true reads as 1.0 and false as 0.0.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (isNumber(v))
        return v.toDouble();
    // Texts are read by NumberText::parseDouble; a text that does not parse gives none.
    if (v.typeId() == QMetaType::QString)
        return NumberText::parseDouble(v.toString());
    return std::nullopt;
}
} // namespace

bool toBool(const QVariant &value)
{
    // The text is trimmed and lower-cased, so " YES " counts. Any other text falls through to
    // numeric reading, so "1" is true, while "0" and "abc" are false.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"yes"_s || t == u"true"_s)
            return true;
    }
    const auto n = numberOf(value);
    // NaN is treated as false, even though NaN != 0 holds.
    return n && *n != 0 && !std::isnan(*n);
}

qint64 toInteger(const QVariant &value)
{
    // Integer types are read directly, keeping full 64-bit precision that a detour through double
    // would lose.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    const auto n = numberOf(value);
    if (!n || !std::isfinite(*n))
        return 0;
    const double t = std::trunc(*n);
    // The bounds sit just inside ±2^63, so the cast cannot overflow: 1e19 gives 0, and -3.7
    // truncates to -3.
    if (t < -9.2e18 || t > 9.2e18)
        return 0;
    return static_cast<qint64>(t);
}

double toDouble(const QVariant &value)
{
    return numberOf(value).value_or(0.0);
}

std::optional<QString> toString(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Integers are written in decimal and other numbers by formatShortest. Booleans are not
    // numbers here, so they give none.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    if (isNumber(value))
        return NumberText::formatShortest(value.toDouble());
    return std::nullopt;
}

std::optional<QStringList> toStringArray(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList out;
    // A single element that is not a text rejects the whole list; an empty list gives an empty
    // list.
    for (const QVariant &item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

std::optional<QVariantMap> toDictionary(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    return std::nullopt;
}

std::optional<QByteArray> toData(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

} // namespace orvi::DefaultsValue
