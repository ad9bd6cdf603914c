/*
 * Defines the focus sound catalogue. Small helpers build each entry: recorded ones point at a wav
 * resource with the Orvi credit and licence, and generated ones take their name from the noise
 * label. The same static list is used by the picker order, the lookup by id and the fallback
 * mapping. FocusSoundPolicy combines the user's settings with the engine's state to decide whether
 * a sound plays.
 */
#include "core/Pomodoro/FocusSoundCatalog.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto noiseTable = enumTable<NoiseKind>({
    {NoiseKind::white, u"white", u"Ruído branco"},
    {NoiseKind::pink, u"pink", u"Ruído rosa"},
    {NoiseKind::brown, u"brown", u"Ruído marrom"},
});

const QString recordedLicense = u"CC0 1.0"_s;
const QString ourCredit = u"Orvi"_s;

// The id and the resource name can differ: "relogio" plays the file "relogio-tictac". The origin
// link is left empty.
FocusSound recorded(const QString &id, const QString &name, const QString &file)
{
    return {id, name, FocusSoundSource::file(file, u"wav"_s), ourCredit, recordedLicense, QString()};
}

// The display name comes from the noise table; pink, for example, is named "Ruído rosa".
FocusSound generated(const QString &id, NoiseKind kind)
{
    return {id, NoiseKinds::label(kind), FocusSoundSource::generated(kind), u"gerado pelo Orvi"_s,
        u"sem arquivo"_s, QString()};
}
} // namespace

QString NoiseKinds::rawValue(NoiseKind kind)
{
    return noiseTable.rawValue(kind);
}

std::optional<NoiseKind> NoiseKinds::fromRaw(const QString &raw)
{
    return noiseTable.fromRaw(raw);
}

QList<NoiseKind> NoiseKinds::allCases()
{
    return noiseTable.allCases();
}

QString NoiseKinds::label(NoiseKind kind)
{
    return noiseTable.text(kind);
}

const QList<FocusSound> &FocusSoundCatalog::loops()
{
    static const QList<FocusSound> list {
        recorded(u"chuva-interna"_s, u"Chuva (de dentro de casa)"_s, u"chuva-interna"_s),
        recorded(u"chuva-suave"_s, u"Chuva suave"_s, u"chuva-suave"_s),
        recorded(u"cafe"_s, u"Cafeteria"_s, u"cafe"_s),
        recorded(u"floresta-vento"_s, u"Floresta e vento"_s, u"floresta-vento"_s),
        recorded(u"relogio"_s, u"Relógio (tique-taque)"_s, u"relogio-tictac"_s),
        generated(u"ruido-branco"_s, NoiseKind::white),
        generated(u"ruido-rosa"_s, NoiseKind::pink),
        generated(u"ruido-marrom"_s, NoiseKind::brown),
    };
    return list;
}

const FocusSound &FocusSoundCatalog::endBell()
{
    static const FocusSound bell = recorded(u"sino"_s, u"Sino (fim de fase)"_s, u"sino"_s);
    return bell;
}

// An absent id finds nothing. The search runs only over loops(), so the bell's id "sino" is never
// found.
std::optional<FocusSound> FocusSoundCatalog::sound(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (const FocusSound &entry : loops())
        if (entry.id == *id)
            return entry;
    return std::nullopt;
}

FocusSound FocusSoundCatalog::fallbackNoise(const FocusSound &sound)
{
    QString noiseID = u"ruido-branco"_s;
    // The two rain loops and "floresta-vento" map to pink noise and "relogio" to brown; "cafe" and
    // the generated noises, brown included, map to white. All three noise ids are in loops(), so
    // value_or falls back to the input sound only if one of them were missing.
    if (sound.id.startsWith(u"chuva"_s) || sound.id == u"floresta-vento"_s)
        noiseID = u"ruido-rosa"_s;
    else if (sound.id == u"relogio"_s)
        noiseID = u"ruido-marrom"_s;
    return FocusSoundCatalog::sound(noiseID).value_or(sound);
}

bool FocusSoundPolicy::shouldPlay(
    const PomodoroSettings &settings, PomodoroRunState state, PomodoroPhase phase, bool manualOn)
{
    // With no sound chosen nothing plays, even when the user has switched it on by hand.
    if (!settings.focusSoundID)
        return false;
    if (manualOn)
        return true;
    if (state != PomodoroRunState::running)
        return false;
    // The manual switch overrides the run state. Otherwise a paused or idle engine stays silent,
    // and a break plays only when soundDuringBreaks is set.
    return phase == PomodoroPhase::focus || settings.soundDuringBreaks;
}

} // namespace orvi
