#pragma once

// The system Now Playing section of the diagnostics report, and the gate through which anything
// the adapter printed reaches a report or the log: media texts masked, one line, cut.

#include "core/MediaSources/SystemNowPlayingHealth.hpp"

#include <QStringList>

namespace orvi::SystemNowPlayingReport {

inline constexpr qsizetype maxCaptured = 600;
extern const QStringList redactedKeys;

struct Input {
    bool enabled = true;
    QString system {}; // the system version text the caller supplies
    QString adapterPath {};
    QString adapterVersion {};
    SystemNowPlayingStatus status {};
    QString streamCommand {};
    qint64 streamLines = 0;
    qint64 invalidLines = 0;
    std::optional<QDateTime> lastEventAt {};
    std::optional<QString> electedApp {};
    std::optional<bool> electedIsPlaying {};
    qint64 restartCount = 0;
    qint64 sendFailures = 0;
    std::optional<SystemNowPlayingRun> lastRun {};
    std::optional<SystemNowPlayingVerdict> lastVerdict {};
    QString streamStderr {};
    QDateTime now {};
};

// The report section, 12 to 16 lines.
QStringList lines(const Input &input);
// Trimmed; "(vazio)" when nothing is left; otherwise masked and cut at maxCaptured characters.
QString captured(const QString &text);
// The string values of the redacted keys replaced by "<omitido N car.>" (N in UTF-16 units); a value
// whose closing quote is missing is masked up to the end of its line.
QString redact(const QString &text);
// Line feeds become " ⏎ "; past `limit` characters the rest is cut and counted.
QString truncate(const QString &text, qsizetype limit);
// The home folder written as "~", only when followed by "/" or by the end of the path.
QString shortPath(const QString &path, const QString &home);

} // namespace orvi::SystemNowPlayingReport
