#pragma once

// The JSON plumbing of the clipboard's stored formats: a compact writer that keeps keys in the
// order they are written (QJsonObject would sort them), strict readers for integers, and the
// snapshot's date form (internet date-time in UTC with whole seconds, e.g. 2025-03-01T12:00:00Z).

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace orvi {

class ClipboardJsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(QStringView name);
    void string(QStringView value);
    void integer(qint64 value);
    void boolean(bool value);
    // Non-finite numbers have no JSON form: the writer then fails (see failed()).
    void number(double value);
    void date(const QDateTime &value);

    bool failed() const { return m_failed; }
    const QByteArray &bytes() const { return m_out; }

private:
    void beforeValue();

    QByteArray m_out;
    QList<bool> m_firstInScope;
    bool m_afterKey = false;
    bool m_failed = false;
};

namespace ClipboardJson {

// Missing and null keys read alike wherever a value is optional.
inline bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A JSON number that is a whole number representable as a signed 64-bit integer.
std::optional<qint64> integer(const QJsonValue &value);

// "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset "+hh:mm"/"-hh:mm"; no fractional seconds.
std::optional<QDateTime> parseDate(QStringView text);
std::optional<QDateTime> date(const QJsonValue &value);

// The UTC form with whole seconds (fractions are dropped).
QString dateText(const QDateTime &value);

} // namespace ClipboardJson

} // namespace orvi
