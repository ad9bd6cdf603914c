/*
 * Maps each pomodoro phase to a stored raw text and a Portuguese label through one enum table, and
 * moves PomodoroSettings between memory, JSON and its allowed ranges. fromJson starts from the
 * defaults and overwrites a field only when its key holds a value of the right JSON type; it
 * checks no range. toJson writes the fields as they are. The ranges, the sound id limit and a
 * finite volume hold only after clamped(), so decoded or user-edited settings pass through it
 * before use. minutes() picks the length that belongs to a phase.
 */
#include "core/Pomodoro/PomodoroSettings.hpp"

#include "core/Settings/JsonNumber.hpp"
#include "core/Text/EnumTable.hpp"
#include "core/Text/UserText.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Each row gives a phase its raw key, used for storage, and its label, shown to the user; the
// PomodoroPhases wrappers below only forward to this table.
constexpr auto phaseTable = enumTable<PomodoroPhase>({
    {PomodoroPhase::focus, u"focus", u"Foco"},
    {PomodoroPhase::shortBreak, u"shortBreak", u"Pausa curta"},
    {PomodoroPhase::longBreak, u"longBreak", u"Pausa longa"},
});

qint64 clampTo(qint64 value, PomodoroSettings::Range range)
{
    // Applies the lower bound first, then the upper. With focusRange {1, 180}, 0 becomes 1, 500
    // becomes 180 and 25 stays 25.
    return std::min(std::max(value, range.lower), range.upper);
}
} // namespace

QString PomodoroPhases::rawValue(PomodoroPhase phase)
{
    return phaseTable.rawValue(phase);
}

std::optional<PomodoroPhase> PomodoroPhases::fromRaw(const QString &raw)
{
    return phaseTable.fromRaw(raw);
}

QList<PomodoroPhase> PomodoroPhases::allCases()
{
    return phaseTable.allCases();
}

QString PomodoroPhases::label(PomodoroPhase phase)
{
    return phaseTable.text(phase);
}

bool PomodoroPhases::isBreak(PomodoroPhase phase)
{
    // Both shortBreak and longBreak count as breaks, and so would any other phase that is not
    // focus.
    return phase != PomodoroPhase::focus;
}

PomodoroSettings PomodoroSettings::clamped() const
{
    // Starts from a copy, so the boolean switches pass through unchanged.
    PomodoroSettings out = *this;
    out.focusMinutes = clampTo(focusMinutes, focusRange);
    out.shortBreakMinutes = clampTo(shortBreakMinutes, shortBreakRange);
    out.longBreakMinutes = clampTo(longBreakMinutes, longBreakRange);
    out.cyclesBeforeLongBreak = clampTo(cyclesBeforeLongBreak, cyclesRange);
    // An id is dropped when it is empty or longer than 64 characters as UserText::characterCount
    // counts them, so a 65-character id becomes none; an id that is already none stays none.
    if (focusSoundID
        && (focusSoundID->isEmpty() || UserText::characterCount(*focusSoundID) > maxFocusSoundIDLength))
        out.focusSoundID.reset();
    // The finiteness check comes first because std::clamp passes a NaN through unchanged. NaN or
    // infinity takes the default 0.5. Finite values are then clamped: 1.7 gives 1.0 and -0.2 gives
    // 0.0.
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
    // Reached only by a value outside the three enumerators; such a value gets the focus length.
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
    // When the id is none the key is left out entirely, so fromJson also leaves the id as none.
    if (focusSoundID)
        o.insert(u"focusSoundID"_s, *focusSoundID);
    return o;
}

std::optional<PomodoroSettings> PomodoroSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    // Default-constructed, so any key that is missing or of the wrong type keeps its default
    // value.
    PomodoroSettings out;
    // Accepts only a whole JSON number that fits a qint64, so 25.5 or "25" leaves the default in
    // place. Whole numbers out of range, such as 0 or 1000, are taken as they are and brought into
    // range only by clamped().
    const auto readInteger = [&o](const QString &key, qint64 &field) {
        if (const auto n = JsonNumber::wholeNumber(o.value(key)))
            field = *n;
    };
    // Only a real JSON boolean counts; 1 or "true" leaves the default.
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
    // Any string is taken, the empty one included; clamped() is what removes empty or over-long
    // ids.
    if (o.value(u"focusSoundID"_s).isString())
        out.focusSoundID = o.value(u"focusSoundID"_s).toString();
    if (o.value(u"soundVolume"_s).isDouble())
        out.soundVolume = o.value(u"soundVolume"_s).toDouble();
    readBool(u"soundDuringBreaks"_s, out.soundDuringBreaks);
    // An empty object still decodes, to all defaults; only a value that is not an object gives
    // none.
    return out;
}

} // namespace orvi
