#include "core/Caffeine/CaffeineSettings.hpp"

#include "core/Settings/JsonNumber.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct DurationInfo {
    CaffeineDuration duration;
    QString label;
};

const std::array<DurationInfo, 5> &durationTable()
{
    static const std::array<DurationInfo, 5> table {{
        {CaffeineDuration::indefinite, u"Sem limite"_s},
        {CaffeineDuration::minutes15, u"15 min"_s},
        {CaffeineDuration::minutes30, u"30 min"_s},
        {CaffeineDuration::minutes60, u"1 hora"_s},
        {CaffeineDuration::hours2, u"2 horas"_s},
    }};
    return table;
}

struct ModeInfo {
    CaffeineMode mode;
    QString raw;
    QString label;
};

const std::array<ModeInfo, 2> &modeTable()
{
    static const std::array<ModeInfo, 2> table {{
        {CaffeineMode::displayAndSystem, u"displayAndSystem"_s, u"Manter a tela acesa"_s},
        {CaffeineMode::systemOnly, u"systemOnly"_s,
            u"Só impedir o computador de dormir (tela pode apagar)"_s},
    }};
    return table;
}

const std::array<std::pair<PowerAssertionKind, QString>, 2> &assertionTable()
{
    static const std::array<std::pair<PowerAssertionKind, QString>, 2> table {{
        {PowerAssertionKind::preventDisplaySleep, u"preventDisplaySleep"_s},
        {PowerAssertionKind::preventSystemSleep, u"preventSystemSleep"_s},
    }};
    return table;
}
} // namespace

std::optional<CaffeineDuration> CaffeineDurations::fromRaw(qint64 raw)
{
    for (const DurationInfo &info : durationTable())
        if (rawValue(info.duration) == raw)
            return info.duration;
    return std::nullopt;
}

QList<CaffeineDuration> CaffeineDurations::allCases()
{
    QList<CaffeineDuration> out;
    for (const DurationInfo &info : durationTable())
        out.append(info.duration);
    return out;
}

std::optional<double> CaffeineDurations::seconds(CaffeineDuration duration)
{
    if (duration == CaffeineDuration::indefinite)
        return std::nullopt;
    return double(rawValue(duration));
}

QString CaffeineDurations::label(CaffeineDuration duration)
{
    for (const DurationInfo &info : durationTable())
        if (info.duration == duration)
            return info.label;
    return {};
}

QString PowerAssertionKinds::rawValue(PowerAssertionKind kind)
{
    for (const auto &[k, raw] : assertionTable())
        if (k == kind)
            return raw;
    return {};
}

std::optional<PowerAssertionKind> PowerAssertionKinds::fromRaw(const QString &raw)
{
    for (const auto &[k, text] : assertionTable())
        if (text == raw)
            return k;
    return std::nullopt;
}

QString CaffeineModes::rawValue(CaffeineMode mode)
{
    for (const ModeInfo &info : modeTable())
        if (info.mode == mode)
            return info.raw;
    return {};
}

std::optional<CaffeineMode> CaffeineModes::fromRaw(const QString &raw)
{
    for (const ModeInfo &info : modeTable())
        if (info.raw == raw)
            return info.mode;
    return std::nullopt;
}

QList<CaffeineMode> CaffeineModes::allCases()
{
    return {CaffeineMode::displayAndSystem, CaffeineMode::systemOnly};
}

QString CaffeineModes::label(CaffeineMode mode)
{
    for (const ModeInfo &info : modeTable())
        if (info.mode == mode)
            return info.label;
    return {};
}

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
    const auto rawDuration = JsonNumber::wholeNumber(o.value(u"duration"_s));
    const auto duration = rawDuration ? CaffeineDurations::fromRaw(*rawDuration) : std::nullopt;
    const QJsonValue modeValue = o.value(u"mode"_s);
    const auto mode = modeValue.isString() ? CaffeineModes::fromRaw(modeValue.toString()) : std::nullopt;
    const QJsonValue showRemaining = o.value(u"showRemainingInMenuBar"_s);
    if (!duration || !mode || !showRemaining.isBool())
        return std::nullopt;
    return CaffeineSettings {*duration, *mode, showRemaining.toBool()};
}

} // namespace orvi
