#pragma once

// How a stored preference value reads as another kind, the way a defaults domain converts:
// a number stored as text still reads as a number, "YES"/"true"/"1" read as true, and so on.
// Shared by every UserDefaults adapter so that they agree.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace orvi::DefaultsValue {

// A bool: true for a non-zero number, or a text that reads "yes"/"true" (any case) or a non-zero
// number; false for anything else, and when there is no value.
bool toBool(const QVariant &value);

// A whole number: numbers are truncated toward zero (non-finite or out of range gives 0); texts
// are read as decimal numbers with a dot; booleans give 1 or 0; anything else 0.
qint64 toInteger(const QVariant &value);

// A double: numbers as they are, texts read with a dot, booleans 1 or 0; anything else 0.
double toDouble(const QVariant &value);

// A text when the value is a text, or a number written with a dot; nothing otherwise.
std::optional<QString> toString(const QVariant &value);

// A list of texts when the value is a list whose every element is a text; nothing otherwise.
std::optional<QStringList> toStringArray(const QVariant &value);

// A dictionary when the value is one; nothing otherwise.
std::optional<QVariantMap> toDictionary(const QVariant &value);

// Raw bytes when the value is bytes; nothing otherwise.
std::optional<QByteArray> toData(const QVariant &value);

} // namespace orvi::DefaultsValue
