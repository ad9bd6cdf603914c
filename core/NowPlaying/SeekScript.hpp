#pragma once

// The set-position script sent to a player, the outcome of a jump, its notices and its diagnostic
// line.

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvi {

struct SeekOutcome {
    enum class Kind { failed, blocked, ok };
    Kind kind = Kind::ok;
    int code = 0; // failed
    QString reason {}; // blocked, already phrased for the user

    static SeekOutcome ok() { return {}; }
    static SeekOutcome failed(int code) { return {Kind::failed, code, {}}; }
    static SeekOutcome blocked(const QString &reason) { return {Kind::blocked, 0, reason}; }
    // "ok", "falhou (<what went wrong, in words>)", "não enviado (<reason>)".
    QString label() const;

    friend bool operator==(const SeekOutcome &, const SeekOutcome &) = default;
};

struct SeekRecord {
    QString playerName {}; // "Spotify" or "Música"
    double target = 0;
    SeekOutcome outcome {};
    QDateTime at {};

    friend bool operator==(const SeekRecord &, const SeekRecord &) = default;
};

namespace SeekScript {
inline const QStringList allowedPlayers {
    QStringLiteral("com.spotify.client"), QStringLiteral("com.apple.Music")};
// Seconds with a point and exactly three decimals ("83.000", "12.346"); negative and non-finite
// values write 0.000, values beyond the outside-number range write that range's end.
QString number(double seconds);
// `tell application id "<id>" to set player position to <number>`; none for any other player.
std::optional<QString> source(const QString &bundleID, double seconds);
} // namespace SeekScript

namespace SeekMessages {
const QSet<int> &unsupportedCodes();
// The notice for a failed or refused jump, by error number.
QString userMessage(int code, const QString &playerName);
} // namespace SeekMessages

namespace SeekDiagnostics {
// "último seek: nenhum", or the player, target, outcome and time of the last jump.
QString describe(
    const std::optional<SeekRecord> &record, const std::function<QString(const QDateTime &)> &formatTime);
} // namespace SeekDiagnostics

} // namespace orvi
