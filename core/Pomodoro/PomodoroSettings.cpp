#include "core/Pomodoro/PomodoroSettings.hpp"

#include "core/Settings/JsonNumber.hpp"
#include "core/Text/UserText.hpp"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct PhaseInfo {
    PomodoroPhase phase;
    QString raw;
    QString label;
};

const std::array<PhaseInfo, 3> &phaseTable()
{
    static const std::array<PhaseInfo, 3> table {{
        {PomodoroPhase::focus, u"focus"_s, u"Foco"_s},
        {PomodoroPhase::shortBreak, u"shortBreak"_s, u"Pausa curta"_s},
        {PomodoroPhase::longBreak, u"longBreak"_s, u"Pausa longa"_s},
    }};
    return table;
}

const PhaseInfo &infoOf(PomodoroPhase phase)
{
    for (const PhaseInfo &info : phaseTable())
        if (info.phase == phase)
            return info;
    return phaseTable().front();
}

qint64 clampTo(qint64 value, PomodoroSettings::Range range)
{
    return std::min(std::max(value, range.lower), range.upper);
}
} // namespace

QString PomodoroPhases::rawValue(PomodoroPhase phase)
{
    return infoOf(phase).raw;
}

std::optional<PomodoroPhase> PomodoroPhases::fromRaw(const QString &raw)
{
    for (const PhaseInfo &info : phaseTable())
        if (info.raw == raw)
            return info.phase;
    return std::nullopt;
}

QList<PomodoroPhase> PomodoroPhases::allCases()
{
    return {PomodoroPhase::focus, PomodoroPhase::shortBreak, PomodoroPhase::longBreak};
}

QString PomodoroPhases::label(PomodoroPhase phase)
{
    return infoOf(phase).label;
}

bool PomodoroPhases::isBreak(PomodoroPhase phase)
{
    return phase != PomodoroPhase::focus;
}

PomodoroSettings PomodoroSettings::clamped() const
{
    PomodoroSettings out = *this;
    out.focusMinutes = clampTo(focusMinutes, focusRange);
    out.shortBreakMinutes = clampTo(shortBreakMinutes, shortBreakRange);
    out.longBreakMinutes = clampTo(longBreakMinutes, longBreakRange);
    out.cyclesBeforeLongBreak = clampTo(cyclesBeforeLongBreak, cyclesRange);
    if (focusSoundID
        && (focusSoundID->isEmpty() || UserText::characterCount(*focusSoundID) > maxFocusSoundIDLength))
        out.focusSoundID.reset();
    const double volume = std::isfinite(soundVolume) ? soundVolume : PomodoroSettings().soundVolume;
    out.soundVolume = std::clamp(volume, 0.0, 1.0);
    return out;
}

qint64 PomodoroSettings::minutes(PomodoroPhase phase) const
{
    switch (phase) {
    case PomodoroPhase::focus:
        return focusMinutes;
    case PomodoroPhase::shortBreak:
        return shortBreakMinutes;
    case PomodoroPhase::longBreak:
        return longBreakMinutes;
    }
    return focusMinutes;
}

QJsonObject PomodoroSettings::toJson() const
{
    QJsonObject o {
        {u"focusMinutes"_s, focusMinutes},
        {u"shortBreakMinutes"_s, shortBreakMinutes},
        {u"longBreakMinutes"_s, longBreakMinutes},
        {u"cyclesBeforeLongBreak"_s, cyclesBeforeLongBreak},
        {u"autoStartNext"_s, autoStartNext},
        {u"notifyOnPhaseEnd"_s, notifyOnPhaseEnd},
        {u"endSoundEnabled"_s, endSoundEnabled},
        {u"showCounterInMenuBar"_s, showCounterInMenuBar},
        {u"soundVolume"_s, soundVolume},
        {u"soundDuringBreaks"_s, soundDuringBreaks},
    };
    if (focusSoundID)
        o.insert(u"focusSoundID"_s, *focusSoundID);
    return o;
}

std::optional<PomodoroSettings> PomodoroSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    PomodoroSettings out;
    const auto readInteger = [&o](const QString &key, qint64 &field) {
        if (const auto n = JsonNumber::wholeNumber(o.value(key)))
            field = *n;
    };
    const auto readBool = [&o](const QString &key, bool &field) {
        if (o.value(key).isBool())
            field = o.value(key).toBool();
    };
    readInteger(u"focusMinutes"_s, out.focusMinutes);
    readInteger(u"shortBreakMinutes"_s, out.shortBreakMinutes);
    readInteger(u"longBreakMinutes"_s, out.longBreakMinutes);
    readInteger(u"cyclesBeforeLongBreak"_s, out.cyclesBeforeLongBreak);
    readBool(u"autoStartNext"_s, out.autoStartNext);
    readBool(u"notifyOnPhaseEnd"_s, out.notifyOnPhaseEnd);
    readBool(u"endSoundEnabled"_s, out.endSoundEnabled);
    readBool(u"showCounterInMenuBar"_s, out.showCounterInMenuBar);
    if (o.value(u"focusSoundID"_s).isString())
        out.focusSoundID = o.value(u"focusSoundID"_s).toString();
    if (o.value(u"soundVolume"_s).isDouble())
        out.soundVolume = o.value(u"soundVolume"_s).toDouble();
    readBool(u"soundDuringBreaks"_s, out.soundDuringBreaks);
    return out;
}

} // namespace orvi
