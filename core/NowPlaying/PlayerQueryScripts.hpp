#pragma once

// The one query script that asks a watched player for its whole state, and the shape check that
// guards that text. The reply is decoded by MusicScriptParser.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::PlayerQueryScripts {

inline const QString spotifyID = QStringLiteral("com.spotify.client");
inline const QString musicID = QStringLiteral("com.apple.Music");

// The script toward `bundleID`: "stopped", or state, title, artist, album, duration, position,
// track id and artwork address joined by U+001F. The id is inserted as it stands: pass only the
// two constants above, never outside text.
QString query(const QString &bundleID);

// The transport words a player takes, in the order the views offer them.
inline const QStringList commands {QStringLiteral("play"), QStringLiteral("pause"),
    QStringLiteral("playpause"), QStringLiteral("next track"), QStringLiteral("previous track")};

// `tell application id "<id>" to <command>` for one of the two players and one of `commands`;
// none for anything else, so outside text never reaches a script.
std::optional<QString> command(const QString &bundleID, const QString &command);

// What is wrong with the shape of a script text ("vazio", unbalanced quotes, nested tell, …);
// empty when nothing is.
QStringList structureProblems(const QString &script);

} // namespace orvi::PlayerQueryScripts
