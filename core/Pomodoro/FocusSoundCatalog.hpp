#pragma once

// The fixed list of focus sounds (recorded loops and generated noises), the end bell, the noise that
// stands in for a loop that cannot play, and the rule that says whether a focus sound should play.

#include "core/Pomodoro/PomodoroEngine.hpp"
#include "core/Pomodoro/PomodoroSettings.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class NoiseKind { white, pink, brown };

namespace NoiseKinds {
QString rawValue(NoiseKind kind);
std::optional<NoiseKind> fromRaw(const QString &raw);
QList<NoiseKind> allCases();
QString label(NoiseKind kind);
} // namespace NoiseKinds

// A file of the application's resources, or a noise generated while it plays.
struct FocusSoundSource {
    enum class Kind { file, noise };
    Kind kind = Kind::noise;
    QString name;
    QString ext;
    NoiseKind noise = NoiseKind::white;

    static FocusSoundSource file(const QString &name, const QString &ext) { return {Kind::file, name, ext}; }
    static FocusSoundSource generated(NoiseKind kind) { return {Kind::noise, {}, {}, kind}; }

    friend bool operator==(const FocusSoundSource &, const FocusSoundSource &) = default;
};

struct FocusSound {
    QString id;
    QString name;
    FocusSoundSource source;
    QString author;
    QString license;
    QString originURL;

    bool isFile() const { return source.kind == FocusSoundSource::Kind::file; }
    friend bool operator==(const FocusSound &, const FocusSound &) = default;
};

namespace FocusSoundCatalog {
// In picker order.
const QList<FocusSound> &loops();
// Not a focus sound: never in loops() nor found by sound().
const FocusSound &endBell();
std::optional<FocusSound> sound(const std::optional<QString> &id);
FocusSound fallbackNoise(const FocusSound &sound);
} // namespace FocusSoundCatalog

namespace FocusSoundPolicy {
bool shouldPlay(const PomodoroSettings &settings, PomodoroRunState state, PomodoroPhase phase, bool manualOn);
} // namespace FocusSoundPolicy

} // namespace orvi
