#pragma once

// What a start of Orvi asks of the Orvi already running: a plain start opens its panel; `--toggle`,
// the command a desktop's shortcut runs, opens it or closes it when open.

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvi {

enum class LaunchRequest { open, toggle };

namespace LaunchArguments {

inline const QString toggle = QStringLiteral("--toggle");

// `arguments` as the program got them, its own path first.
LaunchRequest request(const QList<QByteArray> &arguments);

// `word` as one word of a shell's command line: bare when it has nothing a shell would split or
// expand, else in single quotes.
QString shellWord(const QString &word);
// The command line a desktop's shortcut runs to open the running panel or close it: `program` (an
// absolute path), then --toggle. Where the PATH finds `program` itself by its file name
// (`programOnPath`, links resolved), that name alone.
QString toggleCommand(const QString &program, const QString &programOnPath = {});

} // namespace LaunchArguments

} // namespace orvi
