/*
 * Holds the text tables for the keep-awake enums and the JSON codec for their settings. Durations
 * are stored by their number of seconds. Modes and assertion kinds are stored by the raw strings
 * in their tables. `fromJson` accepts only a known duration, a known mode string and a boolean,
 * and otherwise returns nothing.
 */
#include "core/Caffeine/CaffeineSettings.hpp"

#include "core/Settings/JsonNumber.hpp"
#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Durations are stored as their number of seconds; the table holds only their texts.
constexpr auto durationTable = enumTable<CaffeineDuration>({
    {CaffeineDuration::indefinite, {}, u"Sem limite"},
    {CaffeineDuration::minutes15, {}, u"15 min"},
    {CaffeineDuration::minutes30, {}, u"30 min"},
    {CaffeineDuration::minutes60, {}, u"1 hora"},
    {CaffeineDuration::hours2, {}, u"2 horas"},
});

// The raw string is what JSON stores; the text is the label the user sees.
constexpr auto modeTable = enumTable<CaffeineMode>({
    {CaffeineMode::displayAndSystem, u"displayAndSystem", u"Manter a tela acesa"},
    {CaffeineMode::systemOnly, u"systemOnly", u"Só impedir o computador de dormir (tela pode apagar)"},
});

// Raw names only; assertion kinds have no user-facing label.
constexpr auto assertionTable = enumTable<PowerAssertionKind>({
    {PowerAssertionKind::preventDisplaySleep, u"preventDisplaySleep"},
    {PowerAssertionKind::preventSystemSleep, u"preventSystemSleep"},
});
} // namespace

// Linear search over the listed cases: 900 gives minutes15 and 0 gives indefinite, while 901 gives
// none.
std::optional<CaffeineDuration> CaffeineDurations::fromRaw(qint64 raw)
{
    for (const CaffeineDuration duration : durationTable.allCases())
        if (rawValue(duration) == raw)
            return duration;
    return std::nullopt;
}

QList<CaffeineDuration> CaffeineDurations::allCases()
{
    return durationTable.allCases();
}

std::optional<double> CaffeineDurations::seconds(CaffeineDuration duration)
{
    // Indefinite's raw 0 must not be read as zero seconds, which would end keep-awake at once.
    if (duration == CaffeineDuration::indefinite)
        return std::nullopt;
    return double(rawValue(duration));
}

QString CaffeineDurations::label(CaffeineDuration duration)
{
    return durationTable.text(duration);
}

QString PowerAssertionKinds::rawValue(PowerAssertionKind kind)
{
    return assertionTable.rawValue(kind);
}

std::optional<PowerAssertionKind> PowerAssertionKinds::fromRaw(const QString &raw)
{
    return assertionTable.fromRaw(raw);
}

QString CaffeineModes::rawValue(CaffeineMode mode)
{
    return modeTable.rawValue(mode);
}

std::optional<CaffeineMode> CaffeineModes::fromRaw(const QString &raw)
{
    return modeTable.fromRaw(raw);
}

QList<CaffeineMode> CaffeineModes::allCases()
{
    return modeTable.allCases();
}

QString CaffeineModes::label(CaffeineMode mode)
{
    return modeTable.text(mode);
}

// Display comes before system; `turnOn` stops at the first refusal, so a refused display assertion
// means the system one is never requested.
QList<PowerAssertionKind> CaffeineModes::kinds(CaffeineMode mode)
{
    if (mode == CaffeineMode::systemOnly)
        return {PowerAssertionKind::preventSystemSleep};
    return {PowerAssertionKind::preventDisplaySleep, PowerAssertionKind::preventSystemSleep};
}

QJsonObject CaffeineSettings::toJson() const
{
    return QJsonObject {
        {u"duration"_s, CaffeineDurations::rawValue(duration)},
        {u"mode"_s, CaffeineModes::rawValue(mode)},
        {u"showRemainingInMenuBar"_s, showRemainingInMenuBar},
    };
}

std::optional<CaffeineSettings> CaffeineSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    // The duration must decode as a whole number and then be one of the listed seconds.
    const auto rawDuration = JsonNumber::wholeNumber(o.value(u"duration"_s));
    const auto duration = rawDuration ? CaffeineDurations::fromRaw(*rawDuration) : std::nullopt;
    const QJsonValue modeValue = o.value(u"mode"_s);
    // A non-string mode fails instead of being converted.
    const auto mode = modeValue.isString() ? CaffeineModes::fromRaw(modeValue.toString()) : std::nullopt;
    const QJsonValue showRemaining = o.value(u"showRemainingInMenuBar"_s);
    if (!duration || !mode || !showRemaining.isBool())
        return std::nullopt;
    return CaffeineSettings {*duration, *mode, showRemaining.toBool()};
}

} // namespace orvi
