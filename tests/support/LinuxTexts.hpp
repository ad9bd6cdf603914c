#pragma once

// What a text shown to or copied by a Linux user never says: the original platform's names, its
// key symbols and its system panes. Shared by the source walk and the runtime checks.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace orvi::test {

// Each match of the forbidden words in `text`, in order.
inline QStringList foreignPlatformWords(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("macOS|\\bMac(Book)?\\b|⌘|⌥|⌃|Dock|barra de menus|Ajustes do Sistema"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

} // namespace orvi::test
