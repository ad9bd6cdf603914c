/*
 * Turns the usage endpoint's HTTP status and body into either a CursorUsage or a
 * CursorReadFailure. classify sends a 200 to parse, which checks size and JSON shape before
 * extract reads each known field on its own. A field with the wrong type or an unreadable value is
 * left absent instead of failing the whole body. Numbers and dates go through number and date,
 * which accept both JSON numbers and strings, and dates end up in UTC within 2000 to 2100.
 */
#include "core/Cursor/CursorUsageParser.hpp"

#include "core/Text/NumberText.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// text() keeps at most this many characters of each trimmed string.
constexpr qsizetype membershipCharacters = 60;
// Epoch values above this are read as milliseconds; it lies far beyond the 2100 bound in seconds,
// so no accepted second count reaches it.
constexpr double millisecondsThreshold = 1e11;
constexpr double earliestEpoch = 946'684'800; // 2000-01-01 00:00:00 UTC
constexpr double latestEpoch = 4'102'444'800; // 2100-01-01 00:00:00 UTC

std::optional<QString> text(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return UserText::leftCharacters(trimmed, membershipCharacters);
}

std::optional<QDateTime> epochDate(double number)
{
    if (!std::isfinite(number) || number <= 0)
        return std::nullopt;
    // For example, 1700000000000 is above the threshold and becomes 1700000000 seconds, while
    // 1700000000 stays as seconds.
    const double seconds = number > millisecondsThreshold ? number / 1000 : number;
    if (seconds < earliestEpoch || seconds > latestEpoch)
        return std::nullopt;
    // Rounded to whole milliseconds and tagged as UTC.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000)), QTimeZone::utc());
}

std::optional<QDateTime> internetDate(const QString &text)
{
    // Static so the pattern is built once; groups 1 to 6 are the date and time, 7 is the optional
    // fraction and 8 is the zone.
    static const QRegularExpression pattern(
        u"^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]\\d{2}:\\d{2})$"_s);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto part = [&](int i) { return m.capturedView(i).toInt(); };
    const QDate day(part(1), part(2), part(3));
    // The fraction is cut or padded to three digits of milliseconds: ".5" gives 500, ".123456"
    // gives 123, and no fraction gives 0.
    const QString fraction = m.captured(7).left(3).leftJustified(m.captured(7).isEmpty() ? 0 : 3, u'0');
    const QTime time(part(4), part(5), part(6), fraction.isEmpty() ? 0 : fraction.toInt());
    // QDate and QTime refuse values such as month 13 or hour 24, which the pattern's digit groups
    // let through.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    const QStringView zone = m.capturedView(8);
    // By the pattern, any zone other than "Z" reads "+HH:MM" or "-HH:MM", so slices 1–2 and 4–5
    // are the hours and minutes.
    if (zone != u"Z") {
        const int hours = zone.sliced(1, 2).toInt();
        const int minutes = zone.sliced(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // For example, "-03:00" gives -10800 seconds.
        offset = (hours * 3600 + minutes * 60) * (zone.front() == u'-' ? -1 : 1);
    }
    // The local fields are paired with their offset and then moved to UTC, so
    // "2024-05-01T00:00:00-03:00" becomes 03:00 UTC.
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

std::optional<double> member(const QJsonObject &object, const QString &key)
{
    return CursorUsageParser::number(object.value(key));
}

CursorUsage extract(const QJsonObject &root)
{
    CursorUsage usage;
    usage.membership = text(root.value(u"membershipType"_s));
    if (const QJsonValue unlimited = root.value(u"isUnlimited"_s); unlimited.isBool())
        usage.isUnlimited = unlimited.toBool();
    usage.cycleStart = CursorUsageParser::date(root.value(u"billingCycleStart"_s));
    usage.cycleEnd = CursorUsageParser::date(root.value(u"billingCycleEnd"_s));

    // A missing or non-object individualUsage becomes an empty object, so the lookups on it below
    // find nothing.
    const QJsonObject individual = root.value(u"individualUsage"_s).toObject();
    std::optional<QJsonObject> plan;
    // A plan under individualUsage wins over one at the top level.
    if (individual.value(u"plan"_s).isObject())
        plan = individual.value(u"plan"_s).toObject();
    else if (root.value(u"plan"_s).isObject())
        plan = root.value(u"plan"_s).toObject();
    if (plan) {
        usage.planUsed = member(*plan, u"used"_s);
        usage.planLimit = member(*plan, u"limit"_s);
        usage.autoPercent = member(*plan, u"autoPercentUsed"_s);
        usage.apiPercent = member(*plan, u"apiPercentUsed"_s);
        // The percent is computed when used and limit are both usable (limit above zero, used not
        // negative), so 30 of 200 gives 15; otherwise the server's own totalPercentUsed is taken.
        if (usage.planUsed && usage.planLimit && *usage.planLimit > 0 && *usage.planUsed >= 0)
            usage.planPercent = *usage.planUsed / *usage.planLimit * 100;
        else
            usage.planPercent = member(*plan, u"totalPercentUsed"_s);
    }
    if (individual.value(u"onDemand"_s).isObject()) {
        const QJsonObject onDemand = individual.value(u"onDemand"_s).toObject();
        usage.onDemandUsedCents = member(onDemand, u"used"_s);
        usage.onDemandLimitCents = member(onDemand, u"limit"_s);
    }
    return usage;
}

} // namespace

std::optional<double> CursorUsageParser::number(const QJsonValue &value)
{
    // JSON numbers are taken as they are, except NaN or infinity.
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    // Only spaces and tabs are removed here, so a line feed at either end survives this step.
    const QString trimmed = UserText::trimmedSpacesAndTabs(value.toString());
    // Read as strtod would: other blanks may lead, but the text must be consumed to its end.
    if (trimmed.isEmpty() || trimmed.back().isSpace())
        return std::nullopt;
    return NumberText::parseDouble(trimmed);
}

std::optional<QDateTime> CursorUsageParser::date(const QJsonValue &value)
{
    if (value.isString()) {
        const QString trimmed = UserText::trimmedSpacesAndTabs(value.toString());
        // The RFC 3339 form is tried first; a string that fails it may still hold seconds or
        // milliseconds.
        if (const std::optional<QDateTime> parsed = internetDate(trimmed))
            return parsed;
        // Wrapping the trimmed text in a QJsonValue reuses number()'s string rules.
        const std::optional<double> seconds = number(QJsonValue(trimmed));
        return seconds ? epochDate(*seconds) : std::nullopt;
    }
    if (value.isDouble())
        return epochDate(value.toDouble());
    return std::nullopt;
}

CursorReadOutcome CursorUsageParser::parse(const QByteArray &body)
{
    using K = CursorReadFailure::Kind;
    // The size check comes before any parsing, so an oversized body is never read.
    if (body.size() > maxBytes)
        return CursorReadFailure::make(K::tooLarge);
    // The document parser wants an array or object at the top; wrapping lets a lone scalar count as
    // JSON that is not an object.
    QJsonParseError error;
    // For example, a body of "5" becomes "[5]", a one-element array whose value is not an object,
    // while "1,2" becomes two elements and counts as not JSON.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return CursorReadFailure::make(K::notJSON);
    const QJsonValue root = wrapped.array().first();
    if (!root.isObject())
        return CursorReadFailure::make(K::notObject);
    const CursorUsage usage = extract(root.toObject());
    // When extract found none of the known fields, the body is refused with noKnownFields.
    if (!usage.hasAnything())
        return CursorReadFailure::make(K::noKnownFields);
    return usage;
}

CursorReadOutcome CursorResponseClassifier::classify(int status, const QByteArray &body)
{
    if (status == 200)
        return CursorUsageParser::parse(body);
    if (status == 401 || status == 403)
        return CursorReadFailure::notAuthenticated(status);
    return CursorReadFailure::http(status);
}

} // namespace orvi
