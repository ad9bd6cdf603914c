/*
 * Fixed Portuguese constants for status lines, the join separator, permission buttons, the seek
 * bar and the unknown-duration placeholder, plus the player-name lookup.
 */
#pragma once

// The Music tab's own words.

#include <QString>
#include <optional>

namespace orvi::MusicTabTexts {

inline const QString playing = QStringLiteral("Tocando");
inline const QString paused = QStringLiteral("Pausado");
// Joins artist and album, and the play state and player name, in the tab's texts.
inline const QString separator = QStringLiteral(" · ");
inline const QString openAutomationSettings = QStringLiteral("Abrir Ajustes de Automação");
inline const QString allowControlOf = QStringLiteral("Permitir controle de ");
inline const QString permissionNotice
    = QStringLiteral("Para ver a posição exata e controlar play/pause/próxima, o computador precisa da sua "
                     "permissão de Automação.");
inline const QString automationPane = QStringLiteral("Privacy_Automation");
// Shown as the total while the duration is unknown or zero.
inline const QString unknownTotal = QStringLiteral("--:--");
inline const QString seekLabel = QStringLiteral("Posição da faixa");

// "Spotify", "Música", or the display name of the identifier ("?" without one).
QString playerName(const std::optional<QString> &bundleID);

} // namespace orvi::MusicTabTexts
