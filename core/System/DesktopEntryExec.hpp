#pragma once

// The Exec line of a desktop entry as a program and its arguments, read by the entry format's own
// quoting rules: never handed to a shell.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::DesktopEntryExec {

// The program first, then its arguments; field codes (%f, %U, …) dropped, "%%" kept as "%".
// None for an empty line, an unclosed quote or a quoted program that has nothing in it.
std::optional<QStringList> arguments(const QString &exec);

// The Exec value of the [Desktop Entry] group of a desktop file's text, its string escapes
// (\s, \n, \t, \r, \\) undone; none when the group or the key is missing.
std::optional<QString> execValue(const QString &desktopFile);

} // namespace orvi::DesktopEntryExec
