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

} // namespace LaunchArguments

} // namespace orvi
